#include "TrayAndLayout.h"

#include "platform/GbkCodec.h"
#include "platform/Services.h"

namespace {

constexpr int kOpaque = 255;
constexpr int kHiddenOpacity = 1;

} // namespace

bool onMainWindowCanClose()
{
    platform::GuiRuntime &gui = platform::gui();
    platform::MainWindowView &window = gui.mainWindow();
    int opacity = kOpaque;
    for (int step = 0; step < kOpaque; ++step) {
        window.setOpacity(opacity);
        --opacity;
        if (opacity == kHiddenOpacity) {
            gui.setTrayIcon(gui.programIcon(), gbkText("澄禾语音阅读2.1"));
            window.setWindowShown(false);
        }
    }
    return false;
}

void onTrayEvent(int kind)
{
    platform::GuiRuntime &gui = platform::gui();
    if (kind == platform::kTrayShowWindow) {
        platform::MainWindowView &window = gui.mainWindow();
        window.setWindowShown(true);
        for (int opacity = kHiddenOpacity; opacity <= kOpaque; ++opacity)
            window.setOpacity(opacity);
    }
    if (kind == platform::kTrayPopUpMenu) {
        const int x = gui.mouseX();
        const int y = gui.mouseY();
        gui.popUpMenu(platform::MenuId::Tray, x, y);
    }
}

void onTrayOpenNotepadMenu() { onTrayEvent(platform::kTrayShowWindow); }

void onTrayCloseMenu() { platform::gui().destroyWindow(platform::WindowId::Main); }

void onMainWindowDestroyed() { platform::gui().setTrayIcon(ByteSet(), Text()); }

void layoutMainWindow()
{
    using platform::LayoutControl;
    platform::GuiRuntime &gui = platform::gui();
    platform::MainWindowView &window = gui.mainWindow();

    if (window.state() == platform::WindowState::Maximised) {
        platform::Rect editor = window.controlRect(LayoutControl::Editor);
        platform::Rect speechBar = window.controlRect(LayoutControl::SpeechBar);
        const int statusBarHeight = window.controlRect(LayoutControl::StatusBar).height;
        editor.width = gui.screenWidth() - 3;
        editor.height = gui.screenHeight() - 80 - speechBar.height - 10;
        window.setControlRect(LayoutControl::Editor, editor);
        speechBar.top = gui.screenHeight() - statusBarHeight - 100;
        speechBar.width = gui.screenWidth() - 5;
        speechBar.height = statusBarHeight + 15;
        window.setControlRect(LayoutControl::SpeechBar, speechBar);
    }
    if (window.state() == platform::WindowState::Normal) {
        platform::Rect editor = window.controlRect(LayoutControl::Editor);
        platform::Rect speechBar = window.controlRect(LayoutControl::SpeechBar);
        editor.width = window.outerWidth() - 10;
        editor.height = window.outerHeight() - 55 - speechBar.height - 10;
        window.setControlRect(LayoutControl::Editor, editor);
        speechBar.top = 298;
        speechBar.width = 560;
        window.setControlRect(LayoutControl::SpeechBar, speechBar);
    }
}
