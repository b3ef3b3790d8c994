#include "EspeakRuntime.h"

#include <espeak-ng/speak_lib.h>

namespace platform {
namespace {
// Short synth buffers make the first audio of a text arrive early and let a
// cut-off take effect within one buffer.
constexpr int kSynthBufferMs = 50;
} // namespace

EspeakRuntime &EspeakRuntime::instance()
{
    static EspeakRuntime runtime;
    return runtime;
}

EspeakRuntime::EspeakRuntime()
{
    // Without the flag espeak-ng ends the whole process when its data is
    // missing or unreadable; the notepad is still of use without speech.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kSynthBufferMs, nullptr, espeakINITIALIZE_DONT_EXIT);
    sampleRateHz_ = rate > 0 ? rate : 0;
}

EspeakRuntime::~EspeakRuntime()
{
    if (isReady())
        espeak_Terminate();
}

std::string EspeakRuntime::phonemesOf(const std::string &voiceName, const std::string &utf8Text)
{
    auto guard = lock();
    if (!isReady() || espeak_SetVoiceByName(voiceName.c_str()) != EE_OK)
        return {};
    std::string phonemes;
    const void *rest = utf8Text.c_str();
    while (rest != nullptr) {
        const char *clause = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0);
        if (clause == nullptr)
            break;
        if (!phonemes.empty())
            phonemes += ' ';
        phonemes += clause;
    }
    return phonemes;
}

} // namespace platform
