#include "EspeakVoices.h"

#include "EspeakRuntime.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>

#include <strings.h>

namespace platform {
namespace {

// espeak_VOICE::languages is a run of (priority byte, name, NUL), ended by a
// zero priority.
bool speaksMandarin(const espeak_VOICE &voice)
{
    for (const char *entry = voice.languages; entry != nullptr && *entry != 0; entry += std::strlen(entry + 1) + 2) {
        const std::string language = entry + 1;
        if (language == "zh-cmn" || language.starts_with("cmn"))
            return true;
    }
    return false;
}

// MBROLA voices need the separate mbrola program and its diphone data, and
// merely selecting one without them spawns that program to fail.
bool isMbrolaVoice(const espeak_VOICE &voice) { return std::strncmp(voice.identifier, "mb/", 3) == 0; }

bool sameName(const std::string &one, const char *other) { return strcasecmp(one.c_str(), other) == 0; }

struct Listing {
    std::vector<EspeakVoice> voices;
    std::vector<std::string> mandarinNames;
};

// What the voice files say of themselves; no voice is loaded, since loading
// one reads its dictionary, and some tell on standard error that theirs is
// not the full one. espeak-ng picks a voice by name with the first whose
// name matches, letters of either case alike, and takes a "+" for the start
// of a variant's name: a voice that its name cannot pick is left out.
Listing listVoices()
{
    Listing listing;
    EspeakRuntime &runtime = EspeakRuntime::instance();
    auto guard = runtime.lock();
    if (!runtime.isReady())
        return listing;
    for (const espeak_VOICE **voice = espeak_ListVoices(nullptr); voice != nullptr && *voice != nullptr; ++voice) {
        const espeak_VOICE &candidate = **voice;
        if (candidate.name == nullptr || candidate.identifier == nullptr || isMbrolaVoice(candidate)
            || std::strchr(candidate.name, '+') != nullptr
            || std::any_of(listing.voices.begin(), listing.voices.end(),
                           [&](const EspeakVoice &listed) { return sameName(listed.name, candidate.name); }))
            continue;
        listing.voices.push_back({candidate.name, candidate.identifier});
        if (speaksMandarin(candidate))
            listing.mandarinNames.push_back(candidate.name);
    }
    return listing;
}

std::vector<EspeakVoice> withChineseReaderLast(Listing listing)
{
    const auto reader =
        std::find_if(listing.mandarinNames.begin(), listing.mandarinNames.end(), readsChineseCharacters);
    if (reader != listing.mandarinNames.end()) {
        auto &voices = listing.voices;
        const auto position =
            std::find_if(voices.begin(), voices.end(), [&](const EspeakVoice &voice) { return voice.name == *reader; });
        std::rotate(position, position + 1, voices.end());
    }
    return std::move(listing.voices);
}

} // namespace

const std::vector<EspeakVoice> &usableEspeakVoices()
{
    static const std::vector<EspeakVoice> voices = withChineseReaderLast(listVoices());
    return voices;
}

bool readsChineseCharacters(const std::string &voiceName)
{
    const std::string phonemes = EspeakRuntime::instance().phonemesOf(voiceName, "你好世界");
    return !phonemes.empty() && phonemes.find('(') == std::string::npos;
}

} // namespace platform
