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

// Holds the text and the selection in GBK bytes; the commands that need a
// clipboard or an undo history only record that they were asked.
class RichEditor : public platform::RichEditor {
public:
    explicit RichEditor(CallLog &log) : log_(log) {}
    Text text() const override { return content; }
    void setText(const Text &text) override;

    void undo() override { log_.add("editorUndo"); }
    void cut() override { log_.add("editorCut"); }
    void copy() override { log_.add("editorCopy"); }
    void paste() override { log_.add("editorPaste"); }
    void deleteSelection() override;

    int lineCount() const override;
    int textLength() const override { return static_cast<int>(content.size()); }

    int selectionStart() const override { return selectionStartByte; }
    void setSelectionStart(int start) override { selectionStartByte = start; }
    int selectionLength() const override { return selectionLengthBytes; }
    void setSelectionLength(int length) override;

    void setFontFormat(const platform::FontSpec &format) override;
    void setColourFormat(const platform::FontSpec &format) override;
    void setBackgroundColour(platform::Colour colour) override;
    void notifySelection(int mask) override;

    Text content;
    int selectionStartByte = 0;
    int selectionLengthBytes = 0;
    std::vector<platform::FontSpec> fontFormats;
    std::vector<platform::FontSpec> colourFormats;
    std::optional<platform::Colour> background;

private:
    CallLog &log_;
};

// The file and font dialog; each open() takes the next scripted answer.
class CommonDialog : public platform::CommonDialog {
public:
    struct Answer {
        bool confirmed = false;
        Text fileName;
        Text fontName;
        int fontSize = 0;
        platform::Colour colour = platform::kDefaultColour;
    };

    explicit CommonDialog(CallLog &log) : log_(log) {}
    void setFilter(const Text &value) override;
    void setDefaultExtension(const Text &value) override;
    void setTitle(const Text &value) override;
    void setKind(platform::DialogKind value) override { kind = value; }
    bool open() override;
    Text fileName() const override { return current.fileName; }
    Text fontName() const override { return current.fontName; }
    int fontSize() const override { return current.fontSize; }
    platform::Colour colour() const override { return current.colour; }

    Text filter, defaultExtension, title;
    platform::DialogKind kind = platform::DialogKind::Open;
    std::deque<Answer> answers;
    Answer current;

private:
    CallLog &log_;
};

class ColourDialog : public platform::ColourDialog {
public:
    explicit ColourDialog(CallLog &log) : log_(log) {}
    bool show() override;
    platform::Colour colour() const override { return chosen; }

    bool confirms = false;
    platform::Colour chosen = 0;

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
    platform::ColourDialog &colourDialog() override { return colourDialogControl; }

    // The user's actions on the loaded window.
    void clickButton(const std::string &name);
    void chooseMenuItem(const std::string &utf8Caption);

    RichEditor editorControl;
    ComboBox voiceBoxControl;
    StatusBar statusBarControl;
    CommonDialog commonDialogControl;
    ColourDialog colourDialogControl;

    platform::WindowBindings bindings;
    std::vector<platform::Handler> exitRoutines;
    std::optional<int> exitCode;
    std::deque<platform::MessageAnswer> scriptedAnswers;

private:
    CallLog &log_;
};

} // namespace fake
