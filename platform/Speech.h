#pragma once

#include "Text.h"
#include "TextSource.h"

#include <memory>

namespace platform {

// The speech service's engine object. The program holds exactly one and never
// looks inside; each speech service keeps its own state in a subclass.
class TtsEngine {
public:
    virtual ~TtsEngine() = default;
};

// The text-to-speech service. speak() returns at once while the speech goes
// on, so that the window keeps handling events and pauseSpeaking() can act.
class SpeechService {
public:
    virtual ~SpeechService() = default;

    virtual std::unique_ptr<TtsEngine> constructTtsEngine() = 0;
    virtual void disposeTtsEngine(TtsEngine &engine) = 0;

    // Exactly 1 means that the voices can be listed.
    virtual int isSpeechReady(TtsEngine &engine) = 0;
    // Every name listed is accepted by selectVoice.
    virtual TextArray listVoices(TtsEngine &engine) = 0;
    virtual void selectVoice(TtsEngine &engine, const Text &voiceName) = 0;
    // -10 (slowest) to 10 (fastest); 0 is the engine's normal speed.
    virtual void setSpeechRate(TtsEngine &engine, int rate) = 0;
    // Cuts off whatever is playing or paused and speaks the whole text anew.
    // The text is read a part at a time while it is spoken, away from the
    // caller's thread, so a long one costs the caller no more than a short one.
    virtual void speak(TtsEngine &engine, int flags, std::unique_ptr<TextSource> text) = 0;
    virtual void pauseSpeaking(TtsEngine &engine) = 0;
};

} // namespace platform
