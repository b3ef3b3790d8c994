#include "FakeCipher.h"
#include "FakePlatform.h"
#include "ScriptedTableFile.h"

#include "app/Globals.h"
#include "app/MainWindow.h"
#include "memo/MemoFile.h"
#include "passwords/PasswordEntry.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"

#include <algorithm>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A later start: the skinning kit and the start-up skin are on disk already.
class StartUpTest : public FakePlatformTest {
protected:
    StartUpTest()
    {
        system.specialFolders = {{10, "/home/user/lib/"}, {11, "/home/user/skins/"}};
        system.resources["SkinH_EL.dll"] = "kit";
        system.files["/home/user/lib/SkinH_EL.dll"] = "kit";
        system.files["/home/user/skins/asus.she"] = "skin";
        libraries.exports["/home/user/lib/SkinH_EL.dll"] = {"SkinH_Attach_Ex"};
    }
};

// What start-up does that the user meets, in order, and the end after the
// message loop; the questions asked on the way are left out.
std::vector<std::string> stepsSeen(const CallLog &log)
{
    static const std::string kSeen[] = {"constructTtsEngine", "dialog",          "setStatusText",   "SkinH_Attach_Ex",
                                        "addComboItem",       "setComboCurrent", "selectVoice",     "windowShown",
                                        "runMessageLoop",     "exitProgram",     "disposeTtsEngine"};
    std::vector<std::string> seen;
    for (const std::string &call : log.calls) {
        if (std::any_of(std::begin(kSeen), std::end(kSeen),
                        [&](const std::string &step) { return call.starts_with(step); }))
            seen.push_back(call);
    }
    return seen;
}

TEST_F(StartUpTest, RunsInOrderAndCleansUpAfterTheMessageLoop)
{
    speech.voices = {"A", "B", "C"};
    system.clock = {2026, 3, 7, 9, 5, 0};
    programEntry();

    EXPECT_THAT(stepsSeen(log),
                ElementsAre("constructTtsEngine", "dialogFilter txt|*.txt", "dialogDefaultExtension txt",
                            "dialogTitle 澄禾语音阅读...", "setStatusText 1 9:5  2026-3-7",
                            "SkinH_Attach_Ex /home/user/skins/asus.she ", "addComboItem A", "addComboItem B",
                            "addComboItem C", "setComboCurrent 2", "selectVoice C", "windowShown", "runMessageLoop",
                            "exitProgram 0", "disposeTtsEngine"));
    EXPECT_EQ(gui.exitCode, 0);
    EXPECT_EQ(ttsEngine, nullptr);
}

TEST_F(StartUpTest, AnnouncesAMemoDueToday)
{
    system.clock = {2026, 12, 14, 9, 5, 0};
    system.files[memoIniPath()] = gbkText("[备忘录]\n备忘录=买菜\n提示日期=2026年12月14日\n");
    programEntry();

    EXPECT_EQ(gui.statusBarControl.parts[2], gbkText("您今天有一份备忘录噢^_^"));
}

TEST_F(StartUpTest, WithoutVoicesStillReachesTheMessageLoop)
{
    speech.readiness = 0;
    programEntry();

    EXPECT_THAT(log.matching("runMessageLoop"), ElementsAre("runMessageLoop"));
    EXPECT_EQ(gui.exitCode, 0);
    // The counts part keeps the form's text until the first text change.
    EXPECT_THAT(log.matching("setStatusText 0"), IsEmpty());
}

// The password keeper ends with the main window it is opened from, before
// the program: a walk it started is waited for, so that no thread runs on
// into the exit.
TEST_F(StartUpTest, TheProgramEndsOnceTheKeepersWalksHaveEnded)
{
    fake::ScriptedTableFile table{passwords::entryFieldNames()};
    fake::Cipher cipher;
    platform::Services services = platform::services();
    services.table = &table;
    services.cipher = &cipher;
    platform::installServices(services);
    gui.whileOpen(platform::WindowId::PasswordKeeper, [](fake::FormWindow &) {});
    gui.whileTheLoopRuns = [&] { gui.chooseMenuItem("密码保管"); };
    programEntry();

    EXPECT_THAT(system.startedThreads, IsEmpty()) << "the walk was left to run";
    const auto place = [&](const std::string &call) {
        return std::find(log.calls.begin(), log.calls.end(), call) - log.calls.begin();
    };
    EXPECT_LT(place("waitForThreads"), place("exitProgram 0"));
}

TEST_F(StartUpTest, ExitReleasesTheCurrentFileName)
{
    programEntry();
    ASSERT_EQ(gui.exitRoutines.size(), 1u);
    currentFileName = "/tmp/notes.txt";
    gui.exitRoutines.front()();
    EXPECT_TRUE(currentFileName.empty());
}

} // namespace
