#pragma once

#include "Text.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace platform {

class PcmStream;
class TextSource;

struct SpeechSettings {
    std::string voiceName;
    // The program's scale: -10..10, 0 is espeak-ng's normal speed.
    int rate = 0;
};

// Words per minute for a rate on the program's scale: each step is x1.1,
// clamped to what espeak-ng accepts.
int espeakWordsPerMinute(int rate);

// Runs one espeak-ng synthesis at a time on its own thread, streaming its
// 16-bit mono PCM into a PcmStream.
class EspeakSynthesizer {
public:
    EspeakSynthesizer() = default;
    EspeakSynthesizer(const EspeakSynthesizer &) = delete;
    EspeakSynthesizer &operator=(const EspeakSynthesizer &) = delete;
    ~EspeakSynthesizer();

    // The settings are applied on the synthesis thread, right before the
    // text, which is read and converted there too, a sentence at a time.
    void start(std::unique_ptr<TextSource> gbkText, SpeechSettings settings, std::shared_ptr<PcmStream> into);
    // Cuts off the running synthesis, if any, and waits until its thread is gone.
    void cancel();

private:
    void synthesise(TextSource &gbkText, const SpeechSettings &settings, PcmStream &into);

    std::thread worker_;
    std::shared_ptr<PcmStream> stream_;
    std::atomic<bool> cutOff_{false};
};

} // namespace platform
