#include "TrayAndLayout.h"

#include "platform/GbkCodec.h"
#include "platform/Services.h"

namespace {

constexpr int kOpaque = 255;
constexpr int kHiddenOpacity = 1;

// The layout sizes the editor and places the speech bar below it. The
// editor's left and top, the speech bar's left and the status bar keep the
// form's places.

// The room the editor leaves above the speech bar, in either state.
constexpr int kSpaceAboveSpeechBar = 10;

// Maximised, both follow the screen. Of its width, the editor leaves one
// margin and the speech bar another; of its height, the editor leaves the
// room that the window's frame, menu bar and status bar take. The speech
// bar's top rises above the status bar, counted from the screen's bottom,
// and the bar stands a padding higher than the status bar.
constexpr int kMaximisedEditorMargin = 3;
constexpr int kMaximisedSpeechBarMargin = 5;
constexpr int kMaximisedFrameHeight = 80;
constexpr int kMaximisedSpeechBarRise = 100;
constexpr int kSpeechBarPadding = 15;

// In the normal state the editor follows the window's outer size, less the
// room of its frame, and the speech bar has a top and width of its own.
constexpr int kNormalEditorMargin = 10;
constexpr int kNormalFrameHeight = 55;
constexpr int kNormalSpeechBarTop = 298;
constexpr int kNormalSpeechBarWidth = 560;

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
        editor.width = gui.screenWidth() - kMaximisedEditorMargin;
        // With the speech bar's height as it was, before it follows the
        // status bar's.
        editor.height = gui.screenHeight() - kMaximisedFrameHeight - speechBar.height - kSpaceAboveSpeechBar;
        window.setControlRect(LayoutControl::Editor, editor);
        speechBar.top = gui.screenHeight() - statusBarHeight - kMaximisedSpeechBarRise;
        speechBar.width = gui.screenWidth() - kMaximisedSpeechBarMargin;
        speechBar.height = statusBarHeight + kSpeechBarPadding;
        window.setControlRect(LayoutControl::SpeechBar, speechBar);
    }
    if (window.state() == platform::WindowState::Normal) {
        platform::Rect editor = window.controlRect(LayoutControl::Editor);
        platform::Rect speechBar = window.controlRect(LayoutControl::SpeechBar);
        editor.width = window.outerWidth() - kNormalEditorMargin;
        editor.height = window.outerHeight() - kNormalFrameHeight - speechBar.height - kSpaceAboveSpeechBar;
        window.setControlRect(LayoutControl::Editor, editor);
        // The speech bar keeps its height: after a maximised window, the
        // one it had there.
        speechBar.top = kNormalSpeechBarTop;
        speechBar.width = kNormalSpeechBarWidth;
        window.setControlRect(LayoutControl::SpeechBar, speechBar);
    }
}
