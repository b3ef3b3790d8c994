/*
 * Answers each speech call from public fields (readiness, voices) and records it in the shared
 * call log, with texts converted to UTF-8 for the log; the engine handed out is a default-made
 * platform engine that the calls ignore.
 */
#include "FakeSpeech.h"

#include "platform/GbkCodec.h"

namespace fake {

std::unique_ptr<platform::TtsEngine> Speech::constructTtsEngine()
{
    log_.add("constructTtsEngine");
    return std::make_unique<platform::TtsEngine>();
}

void Speech::disposeTtsEngine(platform::TtsEngine &) { log_.add("disposeTtsEngine"); }

int Speech::isSpeechReady(platform::TtsEngine &)
{
    log_.add("isSpeechReady");
    return readiness;
}

TextArray Speech::listVoices(platform::TtsEngine &)
{
    log_.add("listVoices");
    return voices;
}

void Speech::selectVoice(platform::TtsEngine &, const Text &voiceName)
{
    selectedVoice = voiceName;
    log_.add("selectVoice " + gbk::toUtf8(voiceName));
}

void Speech::setSpeechRate(platform::TtsEngine &, int rate) { log_.add("setSpeechRate " + std::to_string(rate)); }

void Speech::speak(platform::TtsEngine &, int flags, std::unique_ptr<platform::TextSource> text)
{
    Text whole;
    // Calls readMore until it reports nothing more, so the log holds the whole text in one line.
    while (text->readMore(whole)) {}
    log_.add("speak " + std::to_string(flags) + " " + gbk::toUtf8(whole));
}

void Speech::pauseSpeaking(platform::TtsEngine &) { log_.add("pauseSpeaking"); }

} // namespace fake
