/*
 * Forwards each speech-service call to the EspeakEngine behind the TtsEngine reference.
 * constructTtsEngine builds that engine with a fresh audio output from the factory.
 */
#include "EspeakSpeechService.h"

#include "AudioOutput.h"
#include "EspeakEngine.h"

namespace platform {

EspeakSpeechService::EspeakSpeechService(AudioOutputFactory makeOutput) : makeOutput_(std::move(makeOutput)) {}

std::unique_ptr<TtsEngine> EspeakSpeechService::constructTtsEngine()
{
    return std::make_unique<EspeakEngine>(makeOutput_());
}

void EspeakSpeechService::disposeTtsEngine(TtsEngine &engine) { espeakEngine(engine).shutDown(); }

// Readiness as the service's int: 1 when ready, 0 when not.
int EspeakSpeechService::isSpeechReady(TtsEngine &engine) { return espeakEngine(engine).isReady() ? 1 : 0; }

TextArray EspeakSpeechService::listVoices(TtsEngine &engine) { return espeakEngine(engine).voiceNames(); }

void EspeakSpeechService::selectVoice(TtsEngine &engine, const Text &voiceName)
{
    espeakEngine(engine).selectVoice(voiceName);
}

void EspeakSpeechService::setSpeechRate(TtsEngine &engine, int rate) { espeakEngine(engine).setRate(rate); }

void EspeakSpeechService::speak(TtsEngine &engine, int, std::unique_ptr<TextSource> text)
{
    espeakEngine(engine).speak(std::move(text));
}

void EspeakSpeechService::pauseSpeaking(TtsEngine &engine) { espeakEngine(engine).pause(); }

// A reference dynamic_cast throws std::bad_cast for an engine that is not an EspeakEngine, so only
// engines from constructTtsEngine may be passed to these calls.
EspeakEngine &EspeakSpeechService::espeakEngine(TtsEngine &engine) { return dynamic_cast<EspeakEngine &>(engine); }

} // namespace platform
