/*
 * Benchmarks the time from handing espeak-ng's speech service a GBK Chinese text of 1 KB or 1 MB
 * to the first audio byte it produces. A StreamCatcher takes the place of the audio output and
 * keeps each started stream; every iteration speaks the text, reads one byte from the latest
 * stream, and reports that span as manual time.
 */
#include "EspeakSpeechService.h"
#include "GbkCodec.h"
#include "MemoryTextSource.h"
#include "PcmStream.h"
#include "StreamCatcher.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

Text chineseTextOfSize(std::size_t bytes)
{
    const Text sentence = gbk::fromUtf8("今天天气很好，我们一起去公园散步，看看湖边的柳树。");
    Text text;
    while (text.size() < bytes)
        text += sentence;
    // Each character here takes two bytes in GBK, so the length rounds down to even: 1025 bytes
    // give 1024.
    return text.substr(0, bytes - bytes % 2);
}

void speakToFirstAudio(benchmark::State &state)
{
    const Text text = chineseTextOfSize(std::size_t(state.range(0)));
    StreamCatcher *catcher = nullptr;
    platform::EspeakSpeechService service([&] {
        auto output = std::make_unique<StreamCatcher>();
        catcher = output.get();
        return output;
    });
    auto engine = service.constructTtsEngine();
    const TextArray voices = service.listVoices(*engine);
    if (!service.isSpeechReady(*engine) || voices.empty()) {
        state.SkipWithError("espeak-ng is not ready or has no usable voice");
        return;
    }
    service.selectVoice(*engine, voices.back());

    for (auto _ : state) {
        const auto spoken = std::chrono::steady_clock::now();
        service.speak(*engine, 0, std::make_unique<platform::MemoryTextSource>(text));
        char firstByte;
        // An engine that declines to speak starts no stream.
        if (!catcher->latest || catcher->latest->read(&firstByte, 1) != 1) {
            state.SkipWithError("no audio came");
            break;
        }
        // Seconds, as UseManualTime expects; the loop's own clock is ignored.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - spoken).count());
    }
    service.disposeTtsEngine(*engine);
}

BENCHMARK(speakToFirstAudio)
    ->Name("SpeakToFirstAudio")
    ->Arg(1024)
    ->Arg(1024 * 1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
