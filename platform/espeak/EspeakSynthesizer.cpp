#include "EspeakSynthesizer.h"

#include "EspeakRuntime.h"
#include "GbkCodec.h"
#include "PcmStream.h"
#include "SentenceReader.h"
#include "TextSource.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Small enough to convert in no time, large enough that a text without
// punctuation is rarely broken mid-phrase.
constexpr std::size_t kMaxPieceBytes = 4096;

// espeak-ng's synth callback is process-wide; it finds the synthesis it
// serves through the thread that called espeak_Synth. A cut-off synthesis
// stops here too: cancel() cancels its stream, so the write fails.
thread_local PcmStream *deliveringTo = nullptr;

int deliverPcm(short *samples, int count, espeak_EVENT *)
{
    if (deliveringTo == nullptr)
        return 1;
    if (samples != nullptr && count > 0
        && !deliveringTo->write(reinterpret_cast<const char *>(samples), std::size_t(count) * sizeof(short)))
        return 1;
    return 0;
}

void applySettings(const SpeechSettings &settings)
{
    // Another engine or a phoneme lookup may have changed espeak-ng's global
    // voice since the last text, so both are set every time. This is where a
    // chosen voice is first loaded; one that does not load leaves espeak-ng
    // with the voice it had.
    espeak_SetVoiceByName(settings.voiceName.c_str());
    espeak_SetParameter(espeakRATE, espeakWordsPerMinute(settings.rate), 0);
    espeak_SetSynthCallback(deliverPcm);
}

void synthesiseBySentence(TextSource &gbkText, const std::atomic<bool> &cutOff)
{
    SentenceReader sentences(gbkText, kMaxPieceBytes);
    for (Text piece; !cutOff && sentences.next(piece);) {
        const std::string utf8 = gbk::toUtf8(piece);
        espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    }
}

} // namespace

int espeakWordsPerMinute(int rate)
{
    const double wordsPerMinute = espeakRATE_NORMAL * std::pow(1.1, std::clamp(rate, -10, 10));
    return std::clamp(int(std::lround(wordsPerMinute)), int(espeakRATE_MINIMUM), int(espeakRATE_MAXIMUM));
}

EspeakSynthesizer::~EspeakSynthesizer() { cancel(); }

void EspeakSynthesizer::start(std::unique_ptr<TextSource> gbkText, SpeechSettings settings,
                              std::shared_ptr<PcmStream> into)
{
    cancel();
    stream_ = std::move(into);
    cutOff_ = false;
    worker_ = std::thread([this, text = std::move(gbkText), settings = std::move(settings), target = stream_] {
        synthesise(*text, settings, *target);
    });
}

void EspeakSynthesizer::cancel()
{
    cutOff_ = true;
    // Also what ends the running piece: the synth callback gives up once its
    // writes fail. stream is set for as long as a worker runs.
    if (stream_)
        stream_->cancel();
    if (worker_.joinable())
        worker_.join();
    stream_.reset();
}

void EspeakSynthesizer::synthesise(TextSource &gbkText, const SpeechSettings &settings, PcmStream &into)
{
    EspeakRuntime &runtime = EspeakRuntime::instance();
    {
        auto guard = runtime.lock();
        if (runtime.isReady() && !cutOff_) {
            applySettings(settings);
            deliveringTo = &into;
            synthesiseBySentence(gbkText, cutOff_);
            deliveringTo = nullptr;
        }
    }
    into.finish();
}

} // namespace platform
