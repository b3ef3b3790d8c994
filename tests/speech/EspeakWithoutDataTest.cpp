#include "EspeakSpeechService.h"
#include "GbkCodec.h"
#include "MemoryTextSource.h"
#include "RecordingAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct DataFolderCase {
    const char *label;
    // Files made in the folder; each holds no data at all.
    std::vector<const char *> emptyFiles;
};

void PrintTo(const DataFolderCase &folderCase, std::ostream *out) { *out << folderCase.label; }

// espeak-ng is set up once per process, so each case runs in a process of
// its own that starts without espeak-ng and points it at the data folder.
class EspeakWithoutDataTest : public ::testing::TestWithParam<DataFolderCase> {
protected:
    EspeakWithoutDataTest()
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::string pattern = (std::filesystem::temp_directory_path() / "voicenote-speech-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        for (const char *name : GetParam().emptyFiles)
            std::ofstream(folder / name);
    }
    ~EspeakWithoutDataTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
};

// What the program does with its engine from start-up to exit, "阅 读" and
// "暂 停" included; the process ends with code 0 only when every step
// behaved as an engine without data should.
[[noreturn]] void useEngineWithDataIn(const std::filesystem::path &folder)
{
    setenv("ESPEAK_DATA_PATH", folder.c_str(), 1);
    fake::RecordingAudioOutput *output = nullptr;
    platform::EspeakSpeechService service([&] {
        auto recorder = std::make_unique<fake::RecordingAudioOutput>();
        output = recorder.get();
        return recorder;
    });
    auto engine = service.constructTtsEngine();
    const auto fail = [](const char *why) {
        std::fputs(why, stderr);
        std::_Exit(2);
    };
    if (service.isSpeechReady(*engine) == 1)
        fail("the engine says it is ready");
    if (!service.listVoices(*engine).empty())
        fail("the engine lists voices");
    service.selectVoice(*engine, Text());
    service.setSpeechRate(*engine, -2);
    service.speak(*engine, 0, std::make_unique<platform::MemoryTextSource>(gbk::fromUtf8("你好世界")));
    service.pauseSpeaking(*engine);
    if (!output->lastRecording().empty())
        fail("the engine made audio");
    service.disposeTtsEngine(*engine);
    std::exit(0);
}

TEST_P(EspeakWithoutDataTest, EngineIsNotReadyAndEveryCallReturns)
{
    EXPECT_EXIT(useEngineWithDataIn(folder), ::testing::ExitedWithCode(0), "");
}

// A folder that does not exist is no case here: espeak-ng then falls back on
// its installed data.
INSTANTIATE_TEST_SUITE_P(DataFolders, EspeakWithoutDataTest,
                         ::testing::Values(DataFolderCase{"Empty", {}},
                                           DataFolderCase{"PhonemeFilesWithoutData",
                                                          {"phontab", "phonindex", "phondata", "intonations"}}),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
