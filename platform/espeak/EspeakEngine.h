#pragma once

#include "EspeakSynthesizer.h"
#include "Speech.h"

#include <memory>

namespace platform {

class AudioOutput;

// One speech engine on espeak-ng: the settings the program chose, the
// synthesis in progress and the audio output it streams to. Everything but
// the synthesis itself runs on the caller's (GUI) thread.
class EspeakEngine : public TtsEngine {
public:
    explicit EspeakEngine(std::unique_ptr<AudioOutput> output);
    ~EspeakEngine() override;

    bool isReady() const;
    TextArray voiceNames() const;
    // An empty or unknown name keeps the current voice.
    void selectVoice(const Text &voiceName);
    void setRate(int rate);
    // Cuts off whatever plays or is paused and starts the text from its beginning.
    void speak(std::unique_ptr<TextSource> text);
    void pause();
    // Cuts off the speech and lets go of the audio output; the engine stays
    // silent from then on.
    void shutDown();

private:
    // Handed to each synthesis as a copy, so the synthesis thread never
    // shares them.
    SpeechSettings settings_;
    std::unique_ptr<AudioOutput> output_;
    // Declared after the output so that it is cut off before the output goes.
    EspeakSynthesizer synthesizer_;
};

} // namespace platform
