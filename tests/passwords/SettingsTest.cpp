/*
 * Checks the settings layer. A table of texts drives one parameterized test of IniFile parsing.
 * Further tests cover the defaults of the two password settings and their GBK form, UTF-8 values
 * read from a file, loading from disk with a missing file, where the settings file lies according
 * to environment variables, and the run directory. ScopedEnvironment changes variables for one
 * scope and restores them in reverse order of creation.
 */
#include "Printers.h"
#include "TestFolder.h"

#include "platform/GbkCodec.h"
#include "platform/settings/RunDirectory.h"
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

using platform::IniFile;

// An expected value of nullopt means the lookup must find nothing, which is distinct from a key
// present with an empty value.
struct IniCase {
    const char *name;
    const char *contents;
    const char *section;
    const char *key;
    std::optional<std::string> expected;
};

// Makes failure messages show the case name instead of the struct's raw bytes.
void PrintTo(const IniCase &test, std::ostream *out) { *out << test.name; }

const IniCase kIniCases[] = {
    {"PlainValue", "[passwords]\nentryKey=abc\n", "passwords", "entryKey", "abc"},
    {"BlanksTrimmed", "  [ passwords ]  \r\n  entryKey  =  a b c \r\n", "passwords", "entryKey", "a b c"},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF[passwords]\nentryKey=abc\n", "passwords", "entryKey", "abc"},
    {"LastOfTwoWins", "[passwords]\nentryKey=first\nentryKey=second\n", "passwords", "entryKey", "second"},
    {"EqualsSignInValueKept", "[about]\npage=http://example.org/?a=b\n", "about", "page", "http://example.org/?a=b"},
    {"EmptyValueIsAValue", "[passwords]\nentryKey=\n", "passwords", "entryKey", ""},
    {"NoFinalNewline", "[passwords]\nentryKey=abc", "passwords", "entryKey", "abc"},
    {"OtherSectionNotTaken", "[other]\nentryKey=abc\n", "passwords", "entryKey", std::nullopt},
    {"KeyBeforeAnySectionNotTaken", "entryKey=abc\n[passwords]\n", "passwords", "entryKey", std::nullopt},
    {"CommentsSkipped", "[passwords]\n;entryKey=abc\n#entryKey=abc\n", "passwords", "entryKey", std::nullopt},
    {"KeysAreCaseSensitive", "[passwords]\nENTRYKEY=abc\n", "passwords", "entryKey", std::nullopt},
    {"DamagedLineCostsOnlyItself", "[passwords]\ngarbage\n=x\nentryKey=abc\n", "passwords", "entryKey", "abc"},
};

class IniFileTest : public testing::TestWithParam<IniCase> {};

TEST_P(IniFileTest, findsTheValueOfAKeyInItsSection)
{
    const IniCase &test = GetParam();
    EXPECT_EQ(IniFile::parse(test.contents).value(test.section, test.key), test.expected);
}

// Each case's name becomes its test name, so names must stay unique and usable as gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(Settings, IniFileTest, testing::ValuesIn(kIniCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsTest, defaultsWhenTheFileGivesNothing)
{
    // A default-constructed IniFile holds no values, so both lookups fall back to their defaults.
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
    // Both values come back as GBK text. The ASCII password comes back with the same bytes,
    // because GBK keeps ASCII unchanged.
    const IniFile file = IniFile::parse("[passwords]\nentryKey = 春眠不觉晓\ntablePassword = qwertyuiopasdfgh\n");
    EXPECT_EQ(platform::settingText(file, platform::kEntryKeySetting), gbk::fromUtf8("春眠不觉晓"));
    EXPECT_EQ(platform::settingText(file, platform::kTablePasswordSetting), "qwertyuiopasdfgh");
}

TEST(SettingsTest, loadsAFileAndTakesAMissingOneAsEmpty)
{
    testing_support::TestFolder folder;
    // The temporary stream is flushed and closed at the end of this statement, before load reads
    // the file.
    std::ofstream(folder.path() / "settings.ini") << "[passwords]\ntablePassword=fromthefileabcde\n";
    EXPECT_EQ(IniFile::load(folder.path() / "settings.ini").value("passwords", "tablePassword"), "fromthefileabcde");
    // A missing file loads as an empty IniFile rather than failing, so the lookup finds nothing.
    EXPECT_EQ(IniFile::load(folder.path() / "missing.ini").value("passwords", "tablePassword"), std::nullopt);
}

// Changes an environment variable for one test and puts it back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const char *value) : name_(name)
    {
        // The old value is copied now, because a later setenv may invalidate the pointer returned
        // by getenv.
        if (const char *old = std::getenv(name))
            old_ = old;
        // A null value means the variable is removed rather than set.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Only the pointer to the name is kept, so the name must outlive this object; the string
    // literals used here do.
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char *name_;
    std::optional<std::string> old_;
};

TEST(SettingsTest, fileLiesInTheUsersConfigFolder)
{
    // A fixed HOME makes the fallback path predictable. Destructors undo the changes in reverse
    // order, so HOME is restored last.
    const ScopedEnvironment home("HOME", "/home/someone");
    {
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", "/elsewhere/config");
        EXPECT_EQ(platform::settingsFilePath(), "/elsewhere/config/voicenote/settings.ini");
    }
    {
        // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME,
        // just as when the variable is unset.
        const ScopedEnvironment relativeConfigHome("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(platform::settingsFilePath(), "/home/someone/.config/voicenote/settings.ini");
    }
    const ScopedEnvironment noConfigHome("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(platform::settingsFilePath(), "/home/someone/.config/voicenote/settings.ini");
}

TEST(RunDirectoryTest, isTheFolderOfTheRunningExecutable)
{
    // The expected folder is given as UTF-8 and converted, since runDirectory returns GBK text.
    EXPECT_EQ(platform::runDirectory(), gbk::fromUtf8(VOICENOTE_TEST_RUN_DIRECTORY));
}

} // namespace
