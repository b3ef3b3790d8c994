#pragma once

#include "platform/Gui.h"

#include <map>
#include <memory>
#include <vector>

#include <QSystemTrayIcon>

namespace qtgui {

class FormDialog;
class MainWindow;

// The kind of tray event a mouse action on the tray icon makes:
// platform::kTrayShowWindow, platform::kTrayPopUpMenu, or 0 for none.
int trayEventKind(QSystemTrayIcon::ActivationReason reason);

// The GUI run time on Qt Widgets. A QApplication must exist first.
class GuiRuntime : public platform::GuiRuntime {
public:
    GuiRuntime();
    ~GuiRuntime() override;

    void registerExitRoutine(platform::Handler routine) override;
    void loadStartWindow(platform::WindowId window, const platform::WindowBindings &bindings) override;
    void runMessageLoop() override;
    void exitProgram(int code) override;
    platform::MainWindowView &mainWindow() override;
    void loadWindow(platform::WindowId window, const platform::WindowBindings &bindings) override;
    platform::FormWindow &formWindow(platform::WindowId window) override;
    void destroyWindow(platform::WindowId window) override;
    void setTrayIcon(const ByteSet &icon, const Text &tip) override;
    ByteSet programIcon() const override;
    int screenWidth() const override;
    int screenHeight() const override;
    int mouseX() const override;
    int mouseY() const override;
    platform::MessageAnswer messageBox(const Text &text, platform::MessageButtons buttons, const Text &title) override;
    void popUpMenu(platform::MenuId menu, std::optional<int> x, std::optional<int> y) override;

    // The code exitProgram was given, for main() to return.
    int exitCode() const { return exitCode_; }
    MainWindow *mainWindowWidget() const { return mainWindow_.get(); }
    QSystemTrayIcon *trayIcon() const { return trayIcon_.get(); }
    FormDialog *openWindow(platform::WindowId window) const;

private:
    void showTrayIcon(const ByteSet &icon, const Text &tip);

    std::vector<platform::Handler> exitRoutines_;
    std::unique_ptr<MainWindow> mainWindow_;
    platform::WindowBindings mainBindings_;
    std::map<platform::WindowId, FormDialog *> openWindows_;
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
    int exitCode_ = 0;
};

} // namespace qtgui
