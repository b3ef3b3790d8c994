#pragma once

#include <string>
#include <vector>

namespace platform {

struct EspeakVoice {
    // The readable name ("Chinese (Mandarin, latin as Pinyin)"); espeak-ng's
    // espeak_SetVoiceByName accepts it and picks exactly this voice.
    std::string name;
    // The voice file's path under espeak-ng-data/voices ("sit/cmn-Latn-pinyin").
    std::string identifier;
};

// The installed voices that their names pick, in espeak-ng's order, except
// that the first Mandarin voice that reads Chinese characters as Mandarin
// comes last, where the program takes its default. Worked out once per
// process, loading none but the Mandarin voices; a voice is loaded when it
// speaks.
const std::vector<EspeakVoice> &usableEspeakVoices();

// Whether the voice reads "你好世界" without switching to another language's
// rules: espeak-ng 1.51's "cmn" spells such characters as Pinyin with tone
// digits that it reads as English numbers.
bool readsChineseCharacters(const std::string &voiceName);

} // namespace platform
