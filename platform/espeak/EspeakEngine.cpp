/*
 * Ties espeak-ng synthesis to an audio output. speak cancels any running synthesis, makes a fresh
 * bounded PcmStream, starts the output on it, then starts the synthesizer writing into it. Voice
 * and rate changes only update the stored settings, which take effect at the next speak.
 */
#include "EspeakEngine.h"

#include "AudioOutput.h"
#include "EspeakRuntime.h"
#include "EspeakVoices.h"
#include "GbkCodec.h"
#include "PcmStream.h"

#include <algorithm>

namespace platform {
namespace {

// Enough audio to ride out a busy moment, little enough that a long text is
// never synthesised far ahead of what is heard.
constexpr int kBufferedSeconds = 2;

bool isUsableVoice(const std::string &name)
{
    const auto &voices = usableEspeakVoices();
    return std::any_of(voices.begin(), voices.end(), [&](const EspeakVoice &voice) { return voice.name == name; });
}

} // namespace

EspeakEngine::EspeakEngine(std::unique_ptr<AudioOutput> output) : output_(std::move(output))
{
    // The voice list ends with its default, the Mandarin voice that reads Chinese characters when
    // one exists, so the last entry is the starting voice.
    if (!usableEspeakVoices().empty())
        settings_.voiceName = usableEspeakVoices().back().name;
}

EspeakEngine::~EspeakEngine() { shutDown(); }

bool EspeakEngine::isReady() const { return EspeakRuntime::instance().isReady() && !usableEspeakVoices().empty(); }

TextArray EspeakEngine::voiceNames() const
{
    TextArray names;
    for (const EspeakVoice &voice : usableEspeakVoices())
        names.push_back(gbk::fromUtf8(voice.name));
    return names;
}

void EspeakEngine::selectVoice(const Text &voiceName)
{
    const std::string name = gbk::toUtf8(voiceName);
    if (isUsableVoice(name))
        settings_.voiceName = name;
}

void EspeakEngine::setRate(int rate) { settings_.rate = rate; }

void EspeakEngine::speak(std::unique_ptr<TextSource> text)
{
    const EspeakRuntime &runtime = EspeakRuntime::instance();
    if (!output_ || !runtime.isReady())
        return;
    // The old worker is joined before a new stream exists, so it never writes into the new one. At
    // 22050 Hz the stream holds 22050 * 2 * 2 = 88200 bytes.
    synthesizer_.cancel();
    auto stream =
        std::make_shared<PcmStream>(std::size_t(runtime.sampleRate()) * kPcmBytesPerSample * kBufferedSeconds);
    output_->start(stream, runtime.sampleRate());
    synthesizer_.start(std::move(text), settings_, stream);
}

void EspeakEngine::pause()
{
    if (output_)
        output_->pause();
}

void EspeakEngine::shutDown()
{
    // Cutting off the synthesis before stopping the output lets its worker finish first. Resetting
    // output_ makes later speak and pause calls do nothing.
    synthesizer_.cancel();
    if (output_)
        output_->stop();
    output_.reset();
}

} // namespace platform
