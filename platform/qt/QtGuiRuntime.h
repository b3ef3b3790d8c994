#pragma once

#include "platform/Gui.h"

#include <memory>
#include <vector>

namespace qtgui {

class MainWindow;

// The GUI run time on Qt Widgets. A QApplication must exist first.
class GuiRuntime : public platform::GuiRuntime {
public:
    GuiRuntime();
    ~GuiRuntime() override;

    void registerExitRoutine(platform::Handler routine) override;
    void loadStartWindow(platform::WindowId window, const platform::WindowBindings &bindings) override;
    void runMessageLoop() override;
    [[noreturn]] void exitProgram(int code) override;
    platform::MainWindowView &mainWindow() override;
    platform::MessageAnswer messageBox(const Text &text, platform::MessageButtons buttons) override;
    void popUpMenu(platform::MenuId menu, std::optional<int> x, std::optional<int> y) override;

    MainWindow *mainWindowWidget() const { return mainWindow_.get(); }

private:
    std::vector<platform::Handler> exitRoutines_;
    std::unique_ptr<MainWindow> mainWindow_;
};

} // namespace qtgui
