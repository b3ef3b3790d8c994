/*
 * Runs the espeak-ng speech service against a recording audio output and checks the audio it
 * gives. The fixture builds the service with a factory that keeps a pointer to the recorder it
 * hands out, builds one engine, and disposes of it at teardown; spoken() speaks a text and returns
 * the recorder's last recording. Recordings are compared by the length of their audible span, not
 * sample by sample. The tests cover the default voice, voice choice, the rate mapping, cutting off
 * a running text with a new one, and pausing; one start runs in a child process of its own.
 */
#include "EspeakSpeechService.h"
#include "EspeakRuntime.h"
#include "EspeakSynthesizer.h"
#include "EspeakVoices.h"
#include "GbkCodec.h"
#include "MemoryTextSource.h"
#include "RecordingAudioOutput.h"

#include <espeak-ng/speak_lib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {

using fake::RecordingAudioOutput;
using Pcm = RecordingAudioOutput::Pcm;

Text chinese(const char *utf8) { return gbk::fromUtf8(utf8); }

Text longChineseText()
{
    Text text;
    // Repeated until the GBK text holds at least 100 KiB, long enough to still be streaming when
    // it is cut off.
    while (text.size() < 100 * 1024)
        text += chinese("今天天气很好，我们一起去公园散步，看看湖边的柳树。");
    return text;
}

int peakAmplitude(const Pcm &pcm)
{
    int peak = 0;
    // Samples are 16-bit, two bytes each in native order; memcpy avoids unaligned reads, and an
    // odd last byte is skipped.
    for (std::size_t at = 0; at + 1 < pcm.size(); at += 2) {
        std::int16_t sample;
        std::memcpy(&sample, pcm.data() + at, sizeof sample);
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

// The samples between the first and the last audible one.
std::size_t audibleSamples(const Pcm &pcm)
{
    // An absolute sample of 50 or less counts as silence.
    constexpr int silence = 50;
    std::size_t first = 0, last = 0;
    bool heard = false;
    for (std::size_t at = 0; at + 1 < pcm.size(); at += 2) {
        std::int16_t sample;
        std::memcpy(&sample, pcm.data() + at, sizeof sample);
        if (std::abs(int(sample)) > silence) {
            if (!heard)
                first = at / 2;
            last = at / 2;
            heard = true;
        }
    }
    // First audible at sample 100 and last at 299 gives 200; a recording that never rises above 50
    // gives 0.
    return heard ? last - first + 1 : 0;
}

// espeak-ng's pitch flutter carries over from one text to the next, so the
// same voice never repeats a text sample for sample, and a clause cut off
// may leave a few milliseconds more pause at the end of the next text; the
// span that is heard, though, stays within a few samples, while another
// voice or text differs widely.
bool sameSpeech(const Pcm &one, const Pcm &other)
{
    const double longer = double(std::max(audibleSamples(one), audibleSamples(other)));
    const double shorter = double(std::min(audibleSamples(one), audibleSamples(other)));
    // Within 2%: 10000 and 10150 samples match (1.015), 10000 and 10300 do not; two silent
    // recordings never match.
    return shorter > 0 && longer / shorter < 1.02;
}

class EspeakSpeechServiceTest : public ::testing::Test {
protected:
    EspeakSpeechServiceTest()
        : service([this] {
              auto recorder = std::make_unique<RecordingAudioOutput>();
              output = recorder.get();
              return recorder;
          }),
          engine(service.constructTtsEngine())
    {}

    // The engine is disposed of through the service while the service still exists.
    ~EspeakSpeechServiceTest() override { service.disposeTtsEngine(*engine); }

    Pcm spoken(const Text &text)
    {
        service.speak(*engine, 0, std::make_unique<platform::MemoryTextSource>(text));
        return output->lastRecording();
    }

    // Declared before service, so its nullptr initializer runs before the factory can set it.
    RecordingAudioOutput *output = nullptr;
    platform::EspeakSpeechService service;
    std::unique_ptr<platform::TtsEngine> engine;
};

TEST_F(EspeakSpeechServiceTest, DefaultVoiceReadsChineseCharactersAsMandarin)
{
    // 1 is what the service reports when speech is ready.
    ASSERT_EQ(service.isSpeechReady(*engine), 1);
    const TextArray voices = service.listVoices(*engine);
    ASSERT_FALSE(voices.empty());

    // The last listed voice is the one a start picks, as startAsTheProgramDoes shows.
    const std::string phonemes = platform::EspeakRuntime::instance().phonemesOf(gbk::toUtf8(voices.back()), "你好世界");

    EXPECT_EQ(phonemes.find('('), std::string::npos) << "switches language: " << phonemes;
    EXPECT_NE(phonemes.find("n'i"), std::string::npos) << "no Mandarin 'ni': " << phonemes;
}

TEST_F(EspeakSpeechServiceTest, SpeakingChineseGivesAudibleSound)
{
    const Pcm pcm = spoken(chinese("你好世界"));

    // At two bytes a sample, sampleRate/2 bytes is a quarter second of audio.
    EXPECT_GT(pcm.size(), std::size_t(platform::EspeakRuntime::instance().sampleRate()) / 2)
        << "less than a quarter second of audio";
    EXPECT_GT(peakAmplitude(pcm), 1000);
}

TEST_F(EspeakSpeechServiceTest, EveryListedVoiceIsTheOneThatSpeaksOnceSelected)
{
    const TextArray voices = service.listVoices(*engine);
    const auto &expected = platform::usableEspeakVoices();
    ASSERT_EQ(voices.size(), expected.size());

    for (std::size_t index = 0; index < voices.size(); ++index) {
        // Voices are listed in the order of usableEspeakVoices, so index i must select entry i.
        service.selectVoice(*engine, voices[index]);
        spoken("a");
        // The lock is held while espeak-ng's current voice is read.
        auto guard = platform::EspeakRuntime::instance().lock();
        const espeak_VOICE *current = espeak_GetCurrentVoice();
        ASSERT_NE(current, nullptr);
        EXPECT_STREQ(current->identifier, expected[index].identifier.c_str()) << "selecting " << voices[index];
    }
}

// What a start does with the engine: the voices are listed and the last is
// taken. espeak-ng is set up once per process, so this runs in a process of
// its own.
[[noreturn]] void startAsTheProgramDoes()
{
    // A service and engine of its own in the child, since espeak-ng is set up once per process.
    platform::EspeakSpeechService service([] { return std::make_unique<RecordingAudioOutput>(); });
    auto engine = service.constructTtsEngine();
    if (service.isSpeechReady(*engine) == 1)
        service.selectVoice(*engine, service.listVoices(*engine).back());
    service.disposeTtsEngine(*engine);
    std::exit(0);
}

// Voices whose dictionary is not the full one say so on standard error when
// they are loaded: a start loads none of them.
TEST(EspeakStartTest, ListingTheVoicesSaysNothingOnStandardError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // "^$" requires the child's standard error to be empty.
    EXPECT_EXIT(startAsTheProgramDoes(), ::testing::ExitedWithCode(0), "^$");
}

struct VoiceChoice {
    const char *label;
    std::function<Text(const TextArray &voices)> name;
    bool changesTheVoice;
};

class VoiceChoiceTest : public EspeakSpeechServiceTest, public ::testing::WithParamInterface<VoiceChoice> {};

TEST_P(VoiceChoiceTest, ChangesTheAudioOnlyForAListedVoice)
{
    const Text text = chinese("你好世界");
    const Pcm withDefault = spoken(text);

    service.selectVoice(*engine, GetParam().name(service.listVoices(*engine)));
    const Pcm afterChoice = spoken(text);

    // The first listed voice must change the speech; an empty or unknown name must leave the
    // default voice speaking.
    EXPECT_EQ(!sameSpeech(afterChoice, withDefault), GetParam().changesTheVoice)
        << withDefault.size() << " bytes before, " << afterChoice.size() << " after";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, VoiceChoiceTest,
    ::testing::Values(VoiceChoice{"FirstListed", [](const TextArray &voices) { return voices.front(); }, true},
                      VoiceChoice{"EmptyName", [](const TextArray &) { return Text(); }, false},
                      VoiceChoice{"UnknownName", [](const TextArray &) { return Text("No such voice"); }, false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(EspeakSpeechServiceTest, SlowerRateGivesLongerAudio)
{
    const Text text = chinese("今天天气很好，我们一起去公园散步。");
    const Pcm normal = spoken(text);

    service.setSpeechRate(*engine, -2);
    const Pcm slower = spoken(text);

    // More than 5% longer: 100000 bytes at normal rate needs over 105000; the multiply comes
    // before the integer divide.
    EXPECT_GT(slower.size(), normal.size() * 105 / 100);
}

struct RateCase {
    int rate;
    int wordsPerMinute;
};

class SpeechRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(SpeechRateTest, StepsByATenthFromNormalWithinEspeakLimits)
{
    EXPECT_EQ(platform::espeakWordsPerMinute(GetParam().rate), GetParam().wordsPerMinute);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpeechRateTest,
                         ::testing::Values(RateCase{0, espeakRATE_NORMAL}, RateCase{1, 193}, RateCase{-2, 145},
                                           RateCase{-10, espeakRATE_MINIMUM}, RateCase{10, espeakRATE_MAXIMUM},
                                           RateCase{-50, espeakRATE_MINIMUM}));

enum class CutOffMoment { WhilePlaying, OnceHeard, WhilePaused };

struct CutOffCase {
    const char *label;
    CutOffMoment moment;
};

class CutOffTest : public EspeakSpeechServiceTest, public ::testing::WithParamInterface<CutOffCase> {};

TEST_P(CutOffTest, NewTextReplacesTheRunningOneWithoutMixingIn)
{
    const Text shortText = chinese("你好世界");
    const Pcm alone = spoken(shortText);

    // The long text is started and not waited for.
    service.speak(*engine, 0, std::make_unique<platform::MemoryTextSource>(longChineseText()));
    if (GetParam().moment == CutOffMoment::OnceHeard) {
        // Cut off in the middle of a clause that espeak-ng is synthesising.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits up to 20 seconds for 4096 bytes on stream 1, the long text's, so the cut-off falls
        // while it is being heard.
        while (output->recordedBytes(1) < 4096 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        ASSERT_GE(output->recordedBytes(1), 4096u) << "the long text was never heard";
    }
    if (GetParam().moment == CutOffMoment::WhilePaused)
        service.pauseSpeaking(*engine);
    const Pcm afterCutOff = spoken(shortText);

    // The long text's stream is ended, and the new reading's audible span matches the short text
    // spoken alone, so nothing of the long text is mixed in.
    EXPECT_TRUE(output->streamStarted(1)->atEnd()) << "the long text still streams";
    EXPECT_TRUE(sameSpeech(afterCutOff, alone))
        << afterCutOff.size() << " bytes after the cut-off, " << alone.size() << " alone";
}

INSTANTIATE_TEST_SUITE_P(States, CutOffTest,
                         ::testing::Values(CutOffCase{"WhilePlaying", CutOffMoment::WhilePlaying},
                                           CutOffCase{"OnceHeard", CutOffMoment::OnceHeard},
                                           CutOffCase{"WhilePaused", CutOffMoment::WhilePaused}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(EspeakSpeechServiceTest, PauseWithNothingSpokenLeavesTheNextReadingAudible)
{
    // A pause with nothing being spoken must not leave the next reading silent.
    service.pauseSpeaking(*engine);

    EXPECT_GT(peakAmplitude(spoken(chinese("你好"))), 1000);
}

} // namespace
