#pragma once

#include "CallLog.h"
#include "platform/Speech.h"

namespace fake {

// A speech service that records what it is asked to do.
class Speech : public platform::SpeechService {
public:
    explicit Speech(CallLog &log) : log_(log) {}

    std::unique_ptr<platform::TtsEngine> constructTtsEngine() override;
    void disposeTtsEngine(platform::TtsEngine &engine) override;
    int isSpeechReady(platform::TtsEngine &engine) override;
    TextArray listVoices(platform::TtsEngine &engine) override;
    void selectVoice(platform::TtsEngine &engine, const Text &voiceName) override;
    void setSpeechRate(platform::TtsEngine &engine, int rate) override;
    // Reads the whole text at once: what a real service would have read by
    // the end of the speech.
    void speak(platform::TtsEngine &engine, int flags, std::unique_ptr<platform::TextSource> text) override;
    void pauseSpeaking(platform::TtsEngine &engine) override;

    int readiness = 1;
    TextArray voices;
    Text selectedVoice;

private:
    CallLog &log_;
};

} // namespace fake
