/*
 * Checks, against the fake platform's call log, what installSkinKit does: it asks for folder 10,
 * checks whether the kit file exists, writes the carried image only when it does not, and then
 * binds SkinH_Attach_Ex from that path. A file already there is kept; the routine is kept only
 * when the file equals the carried image. Every failure leaves skinAttachRoutine empty and says a
 * single line on standard error, while the skins are still written.
 */
#include "SkinFixture.h"

#include "platform/Services.h"
#include "skins/ApplySkin.h"
#include "skins/SkinKitInstaller.h"

#include <algorithm>
#include <set>
#include <string>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class SkinKitInstallerTest : public SkinFixture {};

TEST_F(SkinKitInstallerTest, FirstStartWritesTheKitWholeAndBindsItFromThere)
{
    installSkinKit();

    EXPECT_THAT(log.calls, ElementsAre("specialFolder 10", std::string("fileExists ") + kKitPath,
                                       std::string("writeFile ") + kKitPath,
                                       std::string("bindTwoTextRoutine ") + kKitPath + " SkinH_Attach_Ex"));
    EXPECT_EQ(system.files.at(kKitPath), kitImage);
    EXPECT_TRUE(skinAttachRoutine);
}

// A file already there is the user's: it is kept, and used only when it is
// the kit this program carries.
TEST_F(SkinKitInstallerTest, AFileAlreadyThereIsLeftAsItIs)
{
    // The carried image, other bytes and an empty file: none of them is overwritten.
    for (const ByteSet &found : {kitImage, ByteSet("an older kit"), ByteSet()}) {
        SCOPED_TRACE(found.size());
        system.files[kKitPath] = found;
        clearLog();
        testing::internal::CaptureStderr();
        installSkinKit();
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_THAT(log.matching("writeFile"), IsEmpty());
        EXPECT_EQ(system.files.at(kKitPath), found);
        // The bind is still tried on whatever file is found; only the comparison with the carried
        // image decides whether the routine is kept and whether anything is said.
        EXPECT_THAT(log.matching("bindTwoTextRoutine"),
                    ElementsAre(std::string("bindTwoTextRoutine ") + kKitPath + " SkinH_Attach_Ex"));
        EXPECT_EQ(static_cast<bool>(skinAttachRoutine), found == kitImage);
        EXPECT_EQ(said.empty(), found == kitImage) << said;
    }
}

TEST_F(SkinKitInstallerTest, AnEmptyFolderTextLeavesTheBareFileName)
{
    // With no folders known the folder text is empty, so the kit's path becomes just its file
    // name.
    system.specialFolders.clear();
    testing::internal::CaptureStderr();
    installSkinKit();
    testing::internal::GetCapturedStderr();

    EXPECT_THAT(log.calls, ElementsAre("specialFolder 10", "fileExists SkinH_EL.dll", "writeFile SkinH_EL.dll",
                                       "bindTwoTextRoutine SkinH_EL.dll SkinH_Attach_Ex"));
}

// Whatever is wrong with the kit, the program runs on in its plain look and
// says so once.
TEST_F(SkinKitInstallerTest, AKitThatCannotBeBoundLeavesThePlainLookWithOneLine)
{
    const struct {
        const char *what;
        std::set<std::string> exported;
        bool loads;
    } kits[] = {
        {"no library", {}, false},
        {"no attach routine", {"SkinH_Attach", "SkinH_Detach"}, true},
    };
    for (const auto &kit : kits) {
        SCOPED_TRACE(kit.what);
        // The first case has no entry, so loading fails; the second loads but lacks
        // SkinH_Attach_Ex.
        libraries.exports.clear();
        if (kit.loads)
            libraries.exports[kKitPath] = kit.exported;
        testing::internal::CaptureStderr();
        installSkinKit();
        onSkinMenuItem(18);
        onSkinMenuItem(2);
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_FALSE(skinAttachRoutine);
        EXPECT_THAT(attachCalls(), IsEmpty());
        // One line for install and both menu items together.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_THAT(said, HasSubstr("no window skins"));
        EXPECT_THAT(said, HasSubstr(kKitPath));
        // The skins are still written for a later run with a working kit.
        EXPECT_TRUE(system.files.count(skinPath("qq2008")));
    }
}

TEST_F(SkinKitInstallerTest, WithoutAnyWayToLoadLibrariesTheProgramRunsOn)
{
    // The services are installed without a library loader, yet the start and a skin choice end
    // with one line and no attach call.
    platform::installServices({.gui = &gui, .speech = &speech, .system = &system});
    testing::internal::CaptureStderr();
    installSkinKit();
    onSkinMenuItem(2);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(attachCalls(), IsEmpty());
}

} // namespace
