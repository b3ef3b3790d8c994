#include "FakePlatform.h"

#include "app/MainWindow.h"
#include "app/TrayAndLayout.h"
#include "platform/GbkCodec.h"

#include <numeric>

namespace platform {
void PrintTo(const Rect &rect, std::ostream *out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.width << ", " << rect.height << "}";
}
} // namespace platform

using platform::LayoutControl;
using platform::Rect;
using ::testing::ElementsAre;

namespace {

std::vector<int> range(int from, int to, int step)
{
    std::vector<int> values;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        values.push_back(v);
    return values;
}

class TrayTest : public FakePlatformTest {
protected:
    TrayTest() { gui.bindings = mainWindowBindings(); }
};

TEST_F(TrayTest, CloseFadesOutIntoTheTrayAndIsRefused)
{
    EXPECT_FALSE(gui.bindings.canClose());

    std::vector<int> expected = range(255, 2, -1);
    expected.push_back(1);
    EXPECT_EQ(gui.opacities, expected);
    EXPECT_FALSE(gui.visible);
    EXPECT_EQ(gui.trayTip, gbkText("澄禾语音阅读2.1"));
    // The icon is set while the window still shows at opacity 2, then hidden.
    EXPECT_THAT(log.calls, ElementsAre("setTrayIcon ICON 澄禾语音阅读2.1", "hide"));
    using Change = fake::Gui::ShownChange;
    EXPECT_THAT(gui.shownChanges, ElementsAre(Change{false, expected.size() - 1}));
}

TEST_F(TrayTest, KindOneShowsTheWindowAndFadesItIn)
{
    gui.bindings.canClose();
    gui.opacities.clear();
    log.calls.clear();
    gui.bindings.trayEvent(platform::kTrayShowWindow);

    EXPECT_EQ(gui.opacities, range(1, 255, 1));
    EXPECT_THAT(log.calls, ElementsAre("show"));
    // Shown first, so that the whole fade in is seen.
    using Change = fake::Gui::ShownChange;
    EXPECT_EQ(gui.shownChanges.back(), (Change{true, 0}));
    EXPECT_TRUE(gui.visible);
    EXPECT_TRUE(gui.trayTip.has_value());
}

TEST_F(TrayTest, TrayMenuItemOpenDoesWhatKindOneDoes)
{
    gui.chooseMenuItem("打开语音记事本");
    EXPECT_EQ(gui.opacities, range(1, 255, 1));
}

TEST_F(TrayTest, KindThreePopsUpTheTrayMenuAtTheMouse)
{
    gui.mouse = {300, 700, 0, 0};
    gui.bindings.trayEvent(platform::kTrayPopUpMenu);
    EXPECT_THAT(log.calls, ElementsAre("mouseX", "mouseY", "popUpMenu tray 300,700"));
}

TEST_F(TrayTest, OtherKindsChangeNothing)
{
    for (int kind : {0, 2, 4, 512, -1})
        gui.bindings.trayEvent(kind);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(gui.opacities.empty());
}

TEST_F(TrayTest, CloseItemDestroysTheWindowWhichRemovesTheIcon)
{
    gui.bindings.canClose();
    log.calls.clear();
    gui.chooseMenuItem("关闭");
    EXPECT_THAT(log.calls, ElementsAre("destroyWindow main", "setTrayIcon  "));
    EXPECT_TRUE(gui.mainWindowDestroyed);
    EXPECT_FALSE(gui.trayTip.has_value());
}

TEST_F(TrayTest, EveryCloseSetsTheIconAgainButShowsOne)
{
    gui.bindings.canClose();
    gui.bindings.trayEvent(platform::kTrayShowWindow);
    gui.bindings.canClose();
    EXPECT_EQ(gui.trayIconSets, 2);
    EXPECT_TRUE(gui.trayTip.has_value());
}

class LayoutTest : public FakePlatformTest {
protected:
    LayoutTest() { gui.bindings = mainWindowBindings(); }

    void layOut(platform::WindowState state)
    {
        gui.windowState = state;
        gui.bindings.positionChanged();
    }
    Rect editor() { return gui.controls[LayoutControl::Editor]; }
    Rect speechBar() { return gui.controls[LayoutControl::SpeechBar]; }
};

// The form's size and a 1920 x 1080 screen with a status bar 20 high.
TEST_F(LayoutTest, TheFormsWindowMaximisedAndRestored)
{
    layOut(platform::WindowState::Normal);
    EXPECT_EQ(editor(), (Rect{-1, 0, 561, 305}));
    EXPECT_EQ(speechBar(), (Rect{-1, 298, 560, 34}));

    layOut(platform::WindowState::Maximised);
    EXPECT_EQ(editor(), (Rect{-1, 0, 1917, 956}));
    EXPECT_EQ(speechBar(), (Rect{-1, 960, 1915, 35}));

    // The speech bar keeps the height it took maximised, and the editor
    // makes room for it.
    layOut(platform::WindowState::Normal);
    EXPECT_EQ(editor(), (Rect{-1, 0, 561, 304}));
    EXPECT_EQ(speechBar(), (Rect{-1, 298, 560, 35}));
}

// The editor takes whatever the window or the screen gains; in the normal
// state the speech bar stays, maximised it moves down and widens with the
// screen, and it follows the status bar's height.
TEST_F(LayoutTest, TheEditorTakesWhatTheWindowGains)
{
    layOut(platform::WindowState::Normal);
    const Rect normalEditor = editor();
    const Rect normalSpeechBar = speechBar();
    gui.windowSize = {50, 50, 571 + 200, 404 + 100};
    layOut(platform::WindowState::Normal);
    EXPECT_EQ(editor(), (Rect{-1, 0, normalEditor.width + 200, normalEditor.height + 100}));
    EXPECT_EQ(speechBar(), normalSpeechBar);

    // Laid out twice, so that the editor is measured with the speech bar's
    // maximised height.
    layOut(platform::WindowState::Maximised);
    layOut(platform::WindowState::Maximised);
    const Rect maximisedEditor = editor();
    const Rect maximisedSpeechBar = speechBar();
    gui.screenSize = {0, 0, 1920 + 640, 1080 + 360};
    layOut(platform::WindowState::Maximised);
    EXPECT_EQ(editor(), (Rect{-1, 0, maximisedEditor.width + 640, maximisedEditor.height + 360}));
    EXPECT_EQ(speechBar(),
              (Rect{-1, maximisedSpeechBar.top + 360, maximisedSpeechBar.width + 640, maximisedSpeechBar.height}));

    gui.controls[LayoutControl::StatusBar].height += 6;
    layOut(platform::WindowState::Maximised);
    EXPECT_EQ(speechBar(), (Rect{-1, maximisedSpeechBar.top + 360 - 6, maximisedSpeechBar.width + 640,
                                 maximisedSpeechBar.height + 6}));
    EXPECT_EQ(gui.controls[LayoutControl::StatusBar], (Rect{0, 177, 543, 26}));
}

TEST_F(LayoutTest, MinimisedChangesNothing)
{
    const auto before = gui.controls;
    layOut(platform::WindowState::Minimised);
    EXPECT_EQ(gui.controls, before);
}

// A window too small for its controls gets them as the layout works them
// out, with nothing clamped.
TEST_F(LayoutTest, ATinyWindowGetsANegativeHeightUnchanged)
{
    gui.windowSize = {50, 50, 5, 60};
    layOut(platform::WindowState::Normal);
    EXPECT_EQ(editor(), (Rect{-1, 0, -5, -39}));
}

} // namespace
