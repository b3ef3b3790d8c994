/*
 * Checks how settings come from the INI file. settingText takes a value from a parsed IniFile and
 * turns it from UTF-8 into GBK. It falls back to defaultSettingText when the key is missing or
 * longer than kMaxSettingBytes. IniFile::load reads a path up to kMaxFileBytes and takes a missing
 * or unusable file as empty. settingsFilePath places the file under the XDG config folder, and
 * loads of odd files are checked through testing_support::runBounded.
 */
#include "ChildProcess.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

#include "platform/GbkCodec.h"
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using platform::IniFile;

TEST(SettingsTest, defaultsWhenTheFileGivesNothing)
{
    const IniFile empty;
    const Text key = platform::settingText(empty, platform::kEntryKeySetting);
    EXPECT_EQ(key, gbk::fromUtf8("晚风拂柳岸"));
    EXPECT_EQ(key.size(), 10u) << "five CJK characters, two GBK bytes each";
    EXPECT_EQ(platform::settingText(empty, platform::kTablePasswordSetting), "brivetonalmuskez");
}

// What the supplied table and the tests are made with, whatever the user's
// settings file says.
TEST(SettingsTest, defaultTextIsTheGbkFormOfTheDefault)
{
    EXPECT_EQ(platform::defaultSettingText(platform::kEntryKeySetting), gbk::fromUtf8("晚风拂柳岸"));
    EXPECT_EQ(platform::defaultSettingText(platform::kEntryKeySetting).size(), 10u);
    EXPECT_EQ(platform::defaultSettingText(platform::kTablePasswordSetting), "brivetonalmuskez");
}

TEST(SettingsTest, fileValuesAreUtf8AndComeBackAsGbk)
{
    // Blanks around '=' are trimmed by the parser, and the UTF-8 value comes back as GBK bytes;
    // ASCII is the same in both encodings.
    const IniFile file = IniFile::parse("[passwords]\nentryKey = 春眠不觉晓\ntablePassword = qwertyuiopasdfgh\n");
    EXPECT_EQ(platform::settingText(file, platform::kEntryKeySetting), gbk::fromUtf8("春眠不觉晓"));
    EXPECT_EQ(platform::settingText(file, platform::kTablePasswordSetting), "qwertyuiopasdfgh");
}

TEST(SettingsTest, loadsAFileAndTakesAMissingOneAsEmpty)
{
    testing_support::TestFolder folder;
    std::ofstream(folder.path() / "settings.ini") << "[passwords]\ntablePassword=fromthefileabcde\n";
    EXPECT_EQ(IniFile::load(folder.path() / "settings.ini").value("passwords", "tablePassword"), "fromthefileabcde");
    // A missing file loads as an empty IniFile, so value() gives std::nullopt rather than an
    // error.
    EXPECT_EQ(IniFile::load(folder.path() / "missing.ini").value("passwords", "tablePassword"), std::nullopt);
}

// The settings file is read when the about box first needs it: whatever
// lies at its path, the read ends at once with what can be used.
struct OddSettingsFileCase {
    const char *name;
    std::function<void(const std::filesystem::path &)> make;
};

void PrintTo(const OddSettingsFileCase &test, std::ostream *out) { *out << test.name; }

// A FIFO blocks a plain open for reading until a writer appears, /dev/zero never reaches end of
// file, and a folder cannot be read as a file; each must end at once with nothing found.
const OddSettingsFileCase kOddSettingsFiles[] = {
    {"Fifo", [](const auto &path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"LinkToEndlessDevice", [](const auto &path) { std::filesystem::create_symlink("/dev/zero", path); }},
    {"Folder", [](const auto &path) { std::filesystem::create_directory(path); }},
};

class OddSettingsFileTest : public testing::TestWithParam<OddSettingsFileCase> {};

TEST_P(OddSettingsFileTest, readsAsAnEmptyFile)
{
    testing_support::TestFolder folder;
    const std::filesystem::path path = folder.path() / "settings.ini";
    GetParam().make(path);
    // The lambda's 1 or 0 tells whether authorName was found, so the expected "exit 0" needs the
    // load to end and find nothing.
    EXPECT_EQ(testing_support::runBounded([&] { return IniFile::load(path).value("about", "authorName") ? 1 : 0; }),
              "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Settings, OddSettingsFileTest, testing::ValuesIn(kOddSettingsFiles),
                         [](const auto &info) { return std::string(info.param.name); });

// No settings file is that large: what lies beyond the limit is not read, and
// a line cut by it is not taken.
TEST(SettingsTest, hugeFileIsReadOnlyUpToItsLimit)
{
    testing_support::TestFolder folder;
    // The line is "note=" plus kMaxFileBytes of 'x', so the limit falls inside it: authorName
    // before it is read, note is cut and dropped, and entryKey after it is never reached.
    const std::string hugeLine = "note=" + std::string(IniFile::kMaxFileBytes, 'x') + "\n";
    std::ofstream(folder.path() / "settings.ini") << "[about]\nauthorName=first\n"
                                                  << hugeLine << "[passwords]\nentryKey=beyond\n";
    const IniFile file = IniFile::load(folder.path() / "settings.ini");
    EXPECT_EQ(file.value("about", "authorName"), "first");
    EXPECT_FALSE(file.value("about", "note").has_value()) << "the cut line";
    EXPECT_FALSE(file.value("passwords", "entryKey").has_value());
}

// A value longer than any setting needs, which the about box would show
// whole, is not used: the setting keeps its default.
struct LongValueCase {
    const char *name;
    size_t length;
    bool taken;
};

void PrintTo(const LongValueCase &test, std::ostream *out) { *out << test.name; }

// The cases sit on both sides of kMaxSettingBytes, plus 8u << 20 bytes (8 MiB), far past it.
const LongValueCase kLongValues[] = {
    {"AtTheLimitTaken", platform::kMaxSettingBytes, true},
    {"BeyondTheLimitIgnored", platform::kMaxSettingBytes + 1, false},
    {"HugeIgnored", 8u << 20, false},
};

class LongSettingValueTest : public testing::TestWithParam<LongValueCase> {};

TEST_P(LongSettingValueTest, isTakenOnlyUpToTheLimit)
{
    const std::string value(GetParam().length, 'a');
    // stderr is captured so the test can check that whatever settingText reports about a refused
    // value, the value's own text is not in it.
    testing::internal::CaptureStderr();
    const Text setting =
        platform::settingText(IniFile::parse("[about]\nauthorName=" + value + "\n"), platform::kAboutAuthorNameSetting);
    const std::string report = testing::internal::GetCapturedStderr();
    const Text expected = GetParam().taken ? value : platform::defaultSettingText(platform::kAboutAuthorNameSetting);
    // EXPECT_TRUE is used instead of EXPECT_EQ so that a failure prints only the size, not
    // megabytes of 'a'.
    EXPECT_TRUE(setting == expected) << "a setting of " << setting.size() << " bytes";
    EXPECT_EQ(report.find("aaaa"), std::string::npos) << "values are never reported";
}

INSTANTIATE_TEST_SUITE_P(Settings, LongSettingValueTest, testing::ValuesIn(kLongValues),
                         [](const auto &info) { return std::string(info.param.name); });

using testing_support::ScopedEnvironment;

TEST(SettingsTest, fileLiesInTheUsersConfigFolder)
{
    // Each ScopedEnvironment holds its variable for its block, and nullptr unsets it. An absolute
    // XDG_CONFIG_HOME is used as given, while a relative one is ignored like an unset one, falling
    // back to $HOME/.config.
    const ScopedEnvironment home("HOME", "/home/someone");
    {
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", "/elsewhere/config");
        EXPECT_EQ(platform::settingsFilePath(), "/elsewhere/config/voicenote/settings.ini");
    }
    {
        const ScopedEnvironment relativeConfigHome("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(platform::settingsFilePath(), "/home/someone/.config/voicenote/settings.ini");
    }
    const ScopedEnvironment noConfigHome("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(platform::settingsFilePath(), "/home/someone/.config/voicenote/settings.ini");
}

} // namespace
