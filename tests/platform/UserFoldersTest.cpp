// Where the program keeps the user's files: HOME and the XDG variables, and
// the password database's home when HOME is no full path.

#include "ChildProcess.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

#include "platform/GbkCodec.h"
#include "platform/files/SaveFile.h"
#include "platform/files/UserFolders.h"
#include "platform/qt/QtSystemServices.h"
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnvironment;

fs::path homeInPasswordDatabase()
{
    const struct passwd *entry = ::getpwuid(::getuid());
    return entry ? fs::path(entry->pw_dir) : fs::path();
}

struct FolderCase {
    const char *name;
    const char *home;
    const char *configHome;
    // The folder the settings file lies in; none for the password
    // database's home followed by ".config".
    std::optional<fs::path> folder;
};

void PrintTo(const FolderCase &folderCase, std::ostream *out) { *out << folderCase.name; }

const FolderCase kFolderCases[] = {
    {"FullHome", "/home/someone", nullptr, "/home/someone/.config"},
    {"FullXdgFolder", "/home/someone", "/elsewhere/config", "/elsewhere/config"},
    {"RelativeXdgFolder", "/home/someone", "relative/config", "/home/someone/.config"},
    {"EmptyXdgFolder", "/home/someone", "", "/home/someone/.config"},
    {"RelativeHome", "h", nullptr, std::nullopt},
    {"DotRelativeHome", "./h", nullptr, std::nullopt},
    {"EmptyHome", "", nullptr, std::nullopt},
    {"NoHome", nullptr, nullptr, std::nullopt},
    {"RelativeHomeWithFullXdgFolder", "h", "/elsewhere/config", "/elsewhere/config"},
};

class UserFolderTest : public ::testing::TestWithParam<FolderCase> {};

// A value that is no full path is unset, as the XDG rules say.
TEST_P(UserFolderTest, IsTheXdgFolderOrTheOneBelowAFullHome)
{
    const ScopedEnvironment home("HOME", GetParam().home);
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", GetParam().configHome);
    const fs::path expected = GetParam().folder.value_or(homeInPasswordDatabase() / ".config");

    EXPECT_EQ(platform::userFolder("XDG_CONFIG_HOME", ".config"), expected);
    EXPECT_EQ(platform::settingsFilePath(), expected / "voicenote" / "settings.ini");
}

INSTANTIATE_TEST_SUITE_P(Environments, UserFolderTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The special folders and the backups of saves in place, in a process of
// the user nobody, whose home in the password database cannot be made: the
// folders the program would make for a relative HOME show without any being
// made in a real home.
TEST(UserFoldersTest, ARelativeHomeMakesNoFolderBelowTheCurrentOneNorAtTheRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run the child as the user nobody";
    constexpr uid_t kNobody = 65534;
    const struct passwd *nobody = ::getpwuid(kNobody);
    ASSERT_NE(nobody, nullptr);
    const fs::path nobodysHome = nobody->pw_dir;
    ASSERT_FALSE(fs::exists(nobodysHome)) << "nobody's home must be missing for this test";
    ASSERT_FALSE(fs::exists("/h")) << "left over from an earlier run";
    const testing_support::TestFolder here;
    fs::permissions(here.path(), fs::perms::all);
    const fs::path text = here.path() / "text.txt";
    std::ofstream(text) << "old";
    fs::permissions(text, fs::perms::all);
    // A file with another link is saved in place, with a backup meanwhile.
    fs::create_hard_link(text, here.path() / "other link.txt");

    const std::string result = testing_support::runBounded([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::chdir(here.path().c_str()) != 0)
            return 10;
        ::setenv("HOME", "h", 1);
        ::unsetenv("XDG_STATE_HOME");
        qtgui::SystemServices system;
        if (system.specialFolder(platform::kLibraryFolder)
            != gbk::fromUtf8((nobodysHome / ".local/lib/voicenote/").string()))
            return 1;
        if (system.specialFolder(platform::kSkinFolder)
            != gbk::fromUtf8((nobodysHome / ".cache/voicenote/skins/").string()))
            return 2;
        platform::saveFile(text, "new");
        return 0;
    });

    EXPECT_EQ(result, "exit 0");
    EXPECT_FALSE(fs::exists(here.path() / "h"));
    EXPECT_FALSE(fs::exists("/h"));
}

} // namespace
