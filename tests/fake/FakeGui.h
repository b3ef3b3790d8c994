#pragma once

#include "CallLog.h"
#include "platform/Gui.h"

#include <array>
#include <deque>

namespace fake {

class ComboBox : public platform::ComboBox {
public:
    explicit ComboBox(CallLog &log) : log_(log) {}
    void addItem(const Text &text) override;
    int itemCount() const override { return static_cast<int>(items.size()); }
    Text itemText(int index) const override;
    int currentIndex() const override { return current; }
    void setCurrentIndex(int index) override;

    TextArray items;
    int current = -1;

private:
    CallLog &log_;
};

class StatusBar : public platform::StatusBar {
public:
    explicit StatusBar(CallLog &log) : log_(log) {}
    Text partText(int part) const override { return parts.at(part); }
    void setPartText(int part, const Text &text) override;

    std::array<Text, 3> parts;

private:
    CallLog &log_;
};

class RichEditor : public platform::RichEditor {
public:
    Text text() const override { return content; }
    void setText(const Text &text) override { content = text; }

    Text content;
};

class CommonDialog : public platform::CommonDialog {
public:
    explicit CommonDialog(CallLog &log) : log_(log) {}
    void setFilter(const Text &value) override;
    void setDefaultExtension(const Text &value) override;
    void setTitle(const Text &value) override;

    Text filter, defaultExtension, title;

private:
    CallLog &log_;
};

// A GUI run time without a display: it holds the main window's control state,
// records every call and answers message boxes from a script.
class Gui : public platform::GuiRuntime, public platform::MainWindowView {
public:
    explicit Gui(CallLog &log);

    void registerExitRoutine(platform::Handler routine) override;
    void loadStartWindow(platform::WindowId window, const platform::WindowBindings &bindings) override;
    void runMessageLoop() override;
    void exitProgram(int code) override;
    platform::MainWindowView &mainWindow() override { return *this; }
    platform::MessageAnswer messageBox(const Text &text, platform::MessageButtons buttons) override;
    void popUpMenu(platform::MenuId menu, std::optional<int> x, std::optional<int> y) override;

    platform::RichEditor &editor() override { return editorControl; }
    platform::ComboBox &voiceBox() override { return voiceBoxControl; }
    platform::StatusBar &statusBar() override { return statusBarControl; }
    platform::CommonDialog &commonDialog() override { return commonDialogControl; }

    // The user's actions on the loaded window.
    void clickButton(const std::string &name);
    void chooseMenuItem(const std::string &utf8Caption);

    RichEditor editorControl;
    ComboBox voiceBoxControl;
    StatusBar statusBarControl;
    CommonDialog commonDialogControl;

    platform::WindowBindings bindings;
    std::vector<platform::Handler> exitRoutines;
    std::optional<int> exitCode;
    std::deque<platform::MessageAnswer> scriptedAnswers;

private:
    CallLog &log_;
};

} // namespace fake
