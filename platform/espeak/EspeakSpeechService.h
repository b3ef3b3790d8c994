#pragma once

#include "Speech.h"

#include <functional>
#include <memory>

namespace platform {

class AudioOutput;
class EspeakEngine;

// The speech service on espeak-ng. Each engine gets its own audio output
// from the factory, which keeps this library free of any sound system.
class EspeakSpeechService : public SpeechService {
public:
    using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

    explicit EspeakSpeechService(AudioOutputFactory makeOutput);

    std::unique_ptr<TtsEngine> constructTtsEngine() override;
    void disposeTtsEngine(TtsEngine &engine) override;
    int isSpeechReady(TtsEngine &engine) override;
    TextArray listVoices(TtsEngine &engine) override;
    void selectVoice(TtsEngine &engine, const Text &voiceName) override;
    void setSpeechRate(TtsEngine &engine, int rate) override;
    // The flags are reserved; the text is always spoken from its start.
    void speak(TtsEngine &engine, int flags, std::unique_ptr<TextSource> text) override;
    void pauseSpeaking(TtsEngine &engine) override;

private:
    static EspeakEngine &espeakEngine(TtsEngine &engine);

    AudioOutputFactory makeOutput_;
};

} // namespace platform
