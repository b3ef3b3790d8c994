#include "FakePlatform.h"

#include "app/MainWindow.h"
#include "app/TrayAndLayout.h"
#include "platform/GbkCodec.h"

#include <numeric>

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
};

TEST_F(LayoutTest, NormalWindowOfTheFormSize)
{
    gui.bindings.positionChanged();
    EXPECT_EQ(gui.controls[LayoutControl::Editor], (Rect{-1, 0, 561, 305}));
    EXPECT_EQ(gui.controls[LayoutControl::SpeechBar], (Rect{-1, 298, 560, 34}));
}

TEST_F(LayoutTest, MaximisedThenRestored)
{
    gui.windowState = platform::WindowState::Maximised;
    gui.bindings.positionChanged();
    EXPECT_EQ(gui.controls[LayoutControl::Editor], (Rect{-1, 0, 1917, 956}));
    EXPECT_EQ(gui.controls[LayoutControl::SpeechBar], (Rect{-1, 960, 1915, 35}));

    gui.windowState = platform::WindowState::Normal;
    gui.windowSize = {50, 50, 800, 600};
    gui.bindings.positionChanged();
    EXPECT_EQ(gui.controls[LayoutControl::Editor], (Rect{-1, 0, 790, 600 - 100}));
    EXPECT_EQ(gui.controls[LayoutControl::SpeechBar], (Rect{-1, 298, 560, 35}));
}

TEST_F(LayoutTest, MinimisedChangesNothing)
{
    const auto before = gui.controls;
    gui.windowState = platform::WindowState::Minimised;
    gui.bindings.positionChanged();
    EXPECT_EQ(gui.controls, before);
}

TEST_F(LayoutTest, ATinyWindowGetsANegativeHeightUnchanged)
{
    gui.windowSize = {50, 50, 5, 60};
    gui.bindings.positionChanged();
    EXPECT_EQ(gui.controls[LayoutControl::Editor], (Rect{-1, 0, -5, 60 - 55 - 34 - 10}));
}

} // namespace
