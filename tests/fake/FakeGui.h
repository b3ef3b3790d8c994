#pragma once

#include "CallLog.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/Gui.h"

#include <array>
#include <deque>
#include <memory>
#include <mutex>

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

// Holds the text and the selection in GBK bytes, and the texts that undo
// brings back after the edits of the whole text and deletions; the commands
// that need a clipboard only record that they were asked.
class RichEditor : public platform::RichEditor {
public:
    explicit RichEditor(CallLog &log) : log_(log) {}
    Text text() const override { return content; }
    void setText(Text text) override;
    std::unique_ptr<platform::TextSource> textSource() const override;
    int findText(const Text &needle, platform::CaseRule rule) const override
    {
        return platform::findText(content, needle, 1, rule);
    }
    void editText(const Text &text) override;
    // Edit groups shape the undo history only, so they are not logged.
    void beginEdit() override;
    void endEdit() override { --openEdits; }

    void undo() override;
    void cut() override { log_.add("editorCut"); }
    void copy() override { log_.add("editorCopy"); }
    void paste() override { log_.add("editorPaste"); }
    void deleteSelection() override;

    int lineCount() const override;
    // Counted in the editor's own units, as the real one counts: UTF-16
    // code units, not GBK bytes.
    int textLength() const override { return static_cast<int>(gbk::toUtf16(content).size()); }
    int textByteLength() const override { return static_cast<int>(content.size()); }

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
    // What each undo brings back, the latest last.
    std::vector<Text> undoTexts;
    int openEdits = 0;

private:
    // Before an edit: the text undo goes back to, once for a whole group.
    void rememberForUndo();

    bool groupRemembered_ = false;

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

class ListView : public platform::ListView {
public:
    explicit ListView(CallLog &log) : log_(log) {}
    int insertRow() override;
    void setCellText(int row, int column, const Text &text) override;
    Text cellText(int row, int column) const override;
    int rowCount() const override { return static_cast<int>(rows.size()); }
    int selectedRow() const override { return selected; }
    void deleteRow(int row) override;

    std::vector<TextArray> rows;
    int selected = -1;

private:
    CallLog &log_;
};

class DateBox : public platform::DateBox {
public:
    platform::DateTime value() const override { return date; }
    platform::DateTime date;
};

// Keeps what other threads post until the test runs it, as the GUI thread's
// event loop would. Once the window is gone, what was queued and what comes
// later is dropped.
class GuiThreadPost : public platform::GuiThreadPost {
public:
    void post(platform::Handler routine) override;
    void detach();
    // Runs what is queued now, on the calling thread; how many ran.
    int runPosted();
    int dropped() const;

private:
    mutable std::mutex mutex_;
    std::deque<platform::Handler> queue_;
    bool attached_ = true;
    int dropped_ = 0;
};

// A side window: its bindings and its controls' state. Edit boxes and labels
// are texts by name; a combo box's text is that of its current item unless a
// text was set.
class FormWindow : public platform::FormWindow {
public:
    explicit FormWindow(CallLog &log) : log_(log) {}
    FormWindow(const FormWindow &other);

    Text controlText(const std::string &control) const override;
    void setControlText(const std::string &control, const Text &text) override;
    platform::ComboBox &comboBox(const std::string &control) override;
    platform::ListView &listView(const std::string &control) override;
    platform::DateBox &dateBox(const std::string &control) override;

    int outerHeight() const override { return windowHeight; }
    void setOuterHeight(int height) override;
    platform::WindowState state() const override { return windowState; }

    void popUpMenu(platform::MenuId menu, int x, int y) override;
    void setMenuState(platform::MenuId menu, int state) override;

    void setLinkTarget(const std::string &control, const Text &target) override;
    void setHtml(const std::string &control, const Text &html) override;
    void fetchWebPage(const Text &address, std::size_t byteLimit,
                      std::function<void(const platform::WebPage &)> answer) override;

    std::shared_ptr<platform::GuiThreadPost> guiThreadPost() override { return post; }

    // The user chooses the next of these items (by UTF-8 caption) in the next
    // menu popped up; nothing, or an empty caption, closes it unchosen.
    std::deque<std::string> menuChoices;
    // Answers the fetch still waiting, as the network would.
    void answerFetch(const platform::WebPage &page);

    // The window it stands for, once loaded: a handler may then ask it only
    // for the controls that window's form has, of their kinds.
    std::optional<platform::WindowId> window;
    platform::WindowBindings bindings;
    std::map<std::string, Text> texts;
    std::map<std::string, ComboBox> combos;
    std::map<std::string, ListView> lists;
    std::map<std::string, DateBox> dates;
    int windowHeight = 0;
    platform::WindowState windowState = platform::WindowState::Normal;
    std::map<platform::MenuId, int> menuStates;
    std::map<std::string, Text> linkTargets;
    std::map<std::string, Text> htmls;
    struct Fetch {
        Text address;
        std::size_t byteLimit = 0;
        std::function<void(const platform::WebPage &)> answer;
    };
    std::optional<Fetch> pendingFetch;
    std::shared_ptr<GuiThreadPost> post = std::make_shared<GuiThreadPost>();

private:
    void requireControl(const std::string &control, std::initializer_list<platform::ControlKind> kinds) const;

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
    void loadWindow(platform::WindowId window, const platform::WindowBindings &bindings) override;
    platform::FormWindow &formWindow(platform::WindowId window) override;
    void destroyWindow(platform::WindowId window) override;
    void setTrayIcon(const ByteSet &icon, const Text &tip) override;
    ByteSet programIcon() const override { return "ICON"; }
    int screenWidth() const override { return screenSize.width; }
    int screenHeight() const override { return screenSize.height; }
    int mouseX() const override;
    int mouseY() const override;
    platform::MessageAnswer messageBox(const Text &text, platform::MessageButtons buttons, const Text &title) override;
    void popUpMenu(platform::MenuId menu, std::optional<int> x, std::optional<int> y) override;

    void setOpacity(int opacity) override { opacities.push_back(opacity); }
    void setWindowShown(bool shown) override;
    platform::WindowState state() const override { return windowState; }
    int outerWidth() const override { return windowSize.width; }
    int outerHeight() const override { return windowSize.height; }
    platform::Rect controlRect(platform::LayoutControl control) const override;
    void setControlRect(platform::LayoutControl control, const platform::Rect &rect) override;

    platform::RichEditor &editor() override { return editorControl; }
    platform::ComboBox &voiceBox() override { return voiceBoxControl; }
    platform::StatusBar &statusBar() override { return statusBarControl; }
    platform::CommonDialog &commonDialog() override { return commonDialogControl; }
    platform::ColourDialog &colourDialog() override { return colourDialogControl; }

    // What the user does while a side window is open. loadWindow runs the
    // window's created handler, then the next script queued for that window,
    // and returns once the window is closed, as the real run time does: a
    // window the script leaves open, the user closes by its frame, which
    // runs no handler. A window loaded with no script queued is a fault of
    // the test.
    using UserScript = std::function<void(FormWindow &window)>;
    void whileOpen(platform::WindowId window, UserScript script);

    // The user's actions on the window that takes input: the side window
    // opened last, or the main window when none is open.
    void clickButton(const std::string &name);
    void chooseMenuItem(const std::string &utf8Caption);
    void pressKey(const std::string &control, int keyCode, int keyState = 0);
    void rightClick(const std::string &control);
    bool isOpen(platform::WindowId window) const { return openWindows.count(window) != 0; }
    // The controls of an open side window.
    FormWindow &openForm(platform::WindowId window);
    // What the event loop would deliver now from other threads to the open
    // windows; how many routines ran.
    int runPostedRoutines();

    RichEditor editorControl;
    ComboBox voiceBoxControl;
    StatusBar statusBarControl;
    CommonDialog commonDialogControl;
    ColourDialog colourDialogControl;

    platform::WindowBindings bindings;
    // What the user does while the message loop runs; the loop ends with it.
    std::function<void()> whileTheLoopRuns;
    std::vector<platform::Handler> exitRoutines;
    std::optional<int> exitCode;
    std::deque<platform::MessageAnswer> scriptedAnswers;
    std::vector<Text> messageTitles;
    std::vector<platform::MessageButtons> messageButtons;

    std::vector<int> opacities;
    bool visible = true;
    // How many opacities had been set when the window was shown or hidden.
    struct ShownChange {
        bool shown;
        std::size_t opacitiesBefore;
        bool operator==(const ShownChange &) const = default;
    };
    std::vector<ShownChange> shownChanges;
    bool mainWindowDestroyed = false;
    platform::WindowState windowState = platform::WindowState::Normal;
    platform::Rect windowSize{50, 50, 571, 404};
    platform::Rect screenSize{0, 0, 1920, 1080};
    platform::Rect mouse{640, 480, 0, 0};
    std::map<platform::LayoutControl, platform::Rect> controls = {
        {platform::LayoutControl::Editor, {-1, 0, 568, 296}},
        {platform::LayoutControl::SpeechBar, {-1, 296, 568, 34}},
        {platform::LayoutControl::StatusBar, {0, 177, 543, 20}},
    };
    // The tray icon shown, if any, and how often it was set.
    std::optional<Text> trayTip;
    int trayIconSets = 0;
    // The side windows open, in the order they were opened.
    std::vector<platform::WindowId> openOrder;
    std::map<platform::WindowId, std::unique_ptr<FormWindow>> openWindows;
    // Controls a side window starts with, by window.
    std::map<platform::WindowId, FormWindow> formTemplates;
    std::map<platform::WindowId, std::deque<UserScript>> userScripts;
    // Windows closed while their handlers still ran, kept to the test's end.
    std::vector<std::unique_ptr<FormWindow>> closedWindows;

private:
    FormWindow *topWindow();
    void closeSideWindow(platform::WindowId window);

    CallLog &log_;
};

} // namespace fake
