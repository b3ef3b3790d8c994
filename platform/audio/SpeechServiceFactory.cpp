/*
 * Builds the espeak-ng service, giving it a factory that makes a fresh QtAudioOutput on each call.
 */
#include "SpeechServiceFactory.h"

#include "EspeakSpeechService.h"
#include "QtAudioOutput.h"

std::unique_ptr<platform::SpeechService> makeSpeechService()
{
    return std::make_unique<platform::EspeakSpeechService>(
        [] { return std::make_unique<platform::QtAudioOutput>(); });
}
