/*
 * Checks ProgramConfiguration with settings files in a temporary TestFolder. settingText reads the
 * file at the first setting asked for and then keeps what it read. An empty path gives every
 * setting its default in GBK. runDirectory gives the folder of the test executable, which the
 * build passes in UTF-8 as VOICENOTE_TEST_RUN_DIRECTORY.
 */
#include "TestFolder.h"

#include "platform/GbkCodec.h"
#include "platform/settings/ProgramConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Settings do not change while the program runs: its settings file is read
// once, when the first setting is asked for.
TEST(ProgramConfigurationTest, readsItsSettingsFileAtTheFirstSettingAskedForOnly)
{
    testing_support::TestFolder folder;
    const std::filesystem::path file = folder.path() / "settings.ini";
    platform::ProgramConfiguration configuration(file);
    // The file is written only after the configuration is made and is still seen, so construction
    // does not read it; the rewrite two lines down is not seen.
    std::ofstream(file) << "[about]\nauthorName=first\n";
    EXPECT_EQ(configuration.settingText(platform::kAboutAuthorNameSetting), "first");
    std::ofstream(file) << "[about]\nauthorName=second\n";
    EXPECT_EQ(configuration.settingText(platform::kAboutAuthorNameSetting), "first");
    // A setting the file omits still gets its default after the file has been read.
    EXPECT_EQ(configuration.settingText(platform::kAboutMailAddressSetting), "voicenote@example.org");
}

TEST(ProgramConfigurationTest, withoutASettingsFileEverySettingHasItsDefault)
{
    platform::ProgramConfiguration configuration{std::filesystem::path()};
    EXPECT_EQ(configuration.settingText(platform::kEntryKeySetting), gbk::fromUtf8("晚风拂柳岸"));
    EXPECT_EQ(configuration.settingText(platform::kTablePasswordSetting), "brivetonalmuskez");
}

TEST(ProgramConfigurationTest, runsInTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(platform::ProgramConfiguration().runDirectory(), gbk::fromUtf8(VOICENOTE_TEST_RUN_DIRECTORY));
}

} // namespace
