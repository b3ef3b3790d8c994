#pragma once

#include "DateTime.h"
#include "Text.h"
#include "TextServices.h"
#include "TextSource.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {

using Handler = std::function<void()>;

enum class WindowId { Main, Find, Replace, GoToLine, Update, PasswordKeeper, EditEntry, Memo };
// The pop-up menus: the main window's edit and tray menus, and the password
// keeper's menu of web addresses.
enum class MenuId { Edit, Tray, OpenAddress };
enum class WindowState { Normal, Maximised, Minimised, Other };
// The main window's controls that its layout moves and sizes.
enum class LayoutControl { Editor, SpeechBar, StatusBar };

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect &) const = default;
};

// Tray events: a click on the icon shows the window, a context request pops
// up the tray menu; the GUI run time reports no other kinds.
constexpr int kTrayShowWindow = 1;
constexpr int kTrayPopUpMenu = 3;
// The key code of Enter in key-pressed events.
constexpr int kEnterKey = 13;

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// A colour as red | green << 8 | blue << 16; kDefaultColour is no mixture
// of components but the widget's own text colour.
using Colour = std::uint32_t;
constexpr Colour kDefaultColour = 0xFF000000;

constexpr Colour rgbColour(int red, int green, int blue)
{
    return static_cast<Colour>(red & 0xFF) | static_cast<Colour>(green & 0xFF) << 8
           | static_cast<Colour>(blue & 0xFF) << 16;
}

// The character format that the editor's two format operations take.
struct FontSpec {
    Text fontName;
    std::int32_t fontSize = 0;
    std::uint8_t reserved[8] = {};
    Colour colour = kDefaultColour;
};

// What a window's form data binds: its events and those of its controls and
// menu items, each to one of the program's handlers. A menu item is known by
// its caption, a control by its name in the form.
//
// Every caption and control name bound must exist in the window's form: a
// name that matches nothing is an error when the window is made.
struct WindowBindings {
    Handler created;
    std::map<Text, Handler> menuItems;
    std::map<std::string, Handler> buttonClicks;

    // Control name -> handler of a key pressed in it (key code, key state).
    std::map<std::string, std::function<void(int, int)>> keyPresses;
    // Control name -> handler of the right mouse button pressed on it.
    std::map<std::string, Handler> rightClicks;

    // The main window's own events.
    std::function<bool()> canClose;
    std::function<void(int)> trayEvent;
    Handler positionChanged;
    Handler destroyed;

    Handler editorTextChanged;
    Handler editorSelectionChanged;
    // Key code and key state.
    std::function<bool(int, int)> editorKeyReleased;
    // Button, x and y.
    std::function<void(int, int, int)> editorRightClick;
};

class ComboBox {
public:
    virtual ~ComboBox() = default;
    virtual void addItem(const Text &text) = 0;
    virtual int itemCount() const = 0;
    // The text of the item at a 0-based index; empty when there is none.
    virtual Text itemText(int index) const = 0;
    // -1 when no item is current.
    virtual int currentIndex() const = 0;
    virtual void setCurrentIndex(int index) = 0;
};

class StatusBar {
public:
    virtual ~StatusBar() = default;
    virtual Text partText(int part) const = 0;
    virtual void setPartText(int part, const Text &text) = 0;
};

// A list of rows of text cells. Rows keep the order they were inserted in.
class ListView {
public:
    virtual ~ListView() = default;
    // Adds a row after the existing ones and gives its index, from 0.
    virtual int insertRow() = 0;
    virtual void setCellText(int row, int column, const Text &text) = 0;
    // Empty for a row or column that does not exist.
    virtual Text cellText(int row, int column) const = 0;
    virtual int rowCount() const = 0;
    // -1 when no row is selected.
    virtual int selectedRow() const = 0;
    // Deleting the selected row leaves no row selected.
    virtual void deleteRow(int row) = 0;
};

// A date box: a calendar date the user picks. It starts on today.
class DateBox {
public:
    virtual ~DateBox() = default;
    // The date picked, with no time of day.
    virtual DateTime value() const = 0;
};

// Runs routines on the GUI thread on behalf of one window. Any thread may
// post, and posting never waits for the GUI thread. A routine posted after
// the window has been destroyed, or still waiting when it is, is dropped.
class GuiThreadPost {
public:
    virtual ~GuiThreadPost() = default;
    virtual void post(Handler routine) = 0;
};

// A web page as a fetch got it.
struct WebPage {
    // False when the address could not be reached or answered with an error.
    bool reached = false;
    // At most the limit the fetch was given; cutShort tells that there was more.
    ByteSet body;
    bool cutShort = false;
    // The Content-Type the server declared, as it came; empty when none.
    Text contentType;
};

// One of the windows made from a form other than the main window: its
// controls by their names in the form (FormControls.h), each of a kind the
// call can use. Sizes are outer sizes, frame and title included, like the
// form's own size.
class FormWindow {
public:
    virtual ~FormWindow() = default;
    // An edit box's, text box's, combo box's or link's text.
    virtual Text controlText(const std::string &control) const = 0;
    virtual void setControlText(const std::string &control, const Text &text) = 0;
    virtual ComboBox &comboBox(const std::string &control) = 0;
    virtual ListView &listView(const std::string &control) = 0;
    virtual DateBox &dateBox(const std::string &control) = 0;

    virtual int outerHeight() const = 0;
    virtual void setOuterHeight(int height) = 0;
    virtual WindowState state() const = 0;

    // Pops up one of the window's menus at a screen position; returns once
    // the menu has closed, after the handler of a chosen item has run.
    virtual void popUpMenu(MenuId menu, int x, int y) = 0;
    // A state value kept on the menu itself; nothing in the window reads it.
    virtual void setMenuState(MenuId menu, int state) = 0;

    // A hyperlink control's target: a web or mail address that a click opens
    // in the desktop's browser or mail program.
    virtual void setLinkTarget(const std::string &control, const Text &target) = 0;
    // Shows a page in an HTML view. The view loads nothing on the page's
    // behalf, and a link the user clicks opens in the desktop's browser.
    virtual void setHtml(const std::string &control, const Text &html) = 0;
    // Fetches a web page, reading at most byteLimit bytes of it. The answer
    // comes later, on the GUI thread, and is dropped once the window is gone.
    virtual void fetchWebPage(const Text &address, std::size_t byteLimit,
                              std::function<void(const WebPage &)> answer) = 0;

    // For other threads that hand work to this window.
    virtual std::shared_ptr<GuiThreadPost> guiThreadPost() = 0;
};

// The rich-text editor. Positions and lengths count bytes of the GBK text,
// and always fall on whole characters.
class RichEditor {
public:
    virtual ~RichEditor() = default;
    virtual Text text() const = 0;
    // Loads a text, as opening a file does: the undo history starts afresh
    // and the text's first line end becomes the one new lines are written
    // with. The editor takes the text over: a large one it gives back as
    // it goes in, so that it is not held twice.
    virtual void setText(Text text) = 0;
    // The same text as text() gives now, but converted only as it is read,
    // on any thread; edits made afterwards do not show in it.
    virtual std::unique_ptr<TextSource> textSource() const = 0;
    // What findText gives for text(), the needle, the start position 1 and
    // the rule, found without holding the whole text.
    virtual int findText(const Text &needle, CaseRule rule) const = 0;
    // Replaces the whole text with an edit of the text there is, which undo
    // takes back.
    virtual void editText(const Text &text) = 0;
    // The edits made between these two calls are taken back by one undo.
    virtual void beginEdit() = 0;
    virtual void endEdit() = 0;

    virtual void undo() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    virtual void deleteSelection() = 0;

    virtual int lineCount() const = 0;
    // In the editor's own units (characters).
    virtual int textLength() const = 0;
    // The length of text() in bytes, measured without converting the text.
    virtual int textByteLength() const = 0;

    virtual int selectionStart() const = 0;
    virtual void setSelectionStart(int start) = 0;
    virtual int selectionLength() const = 0;
    // Cut at the end of the text.
    virtual void setSelectionLength(int length) = 0;

    // Formats the selection, or the insertion point when nothing is selected.
    virtual void setFontFormat(const FontSpec &format) = 0;
    // Formats the insertion point only, so that the next typed text takes it.
    virtual void setColourFormat(const FontSpec &format) = 0;
    virtual void setBackgroundColour(Colour colour) = 0;
    // Non-zero keeps selection changes reported; zero stops them.
    virtual void notifySelection(int mask) = 0;
};

enum class DialogKind { Open, Save, Font };

// The main window's common file and font dialog.
class CommonDialog {
public:
    virtual ~CommonDialog() = default;
    virtual void setFilter(const Text &filter) = 0;
    virtual void setDefaultExtension(const Text &extension) = 0;
    virtual void setTitle(const Text &title) = 0;
    virtual void setKind(DialogKind kind) = 0;

    // Shows the dialog in the kind set before; true when the user confirmed.
    virtual bool open() = 0;
    // The chosen path, after a confirmed file dialog.
    virtual Text fileName() const = 0;
    // The chosen font, after a confirmed font dialog.
    virtual Text fontName() const = 0;
    virtual int fontSize() const = 0;
    virtual Colour colour() const = 0;
};

class ColourDialog {
public:
    virtual ~ColourDialog() = default;
    // True when the user confirmed a colour.
    virtual bool show() = 0;
    virtual Colour colour() const = 0;
};

// The controls of the main window that the handlers use.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual void setOpacity(int opacity) = 0; // 1 to 255
    // Hides the window, or shows it again in its normal state.
    virtual void setWindowShown(bool shown) = 0;
    virtual WindowState state() const = 0;
    // The outer size, frame and title included, like the form's size.
    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    virtual Rect controlRect(LayoutControl control) const = 0;
    virtual void setControlRect(LayoutControl control, const Rect &rect) = 0;

    virtual RichEditor &editor() = 0;
    virtual ComboBox &voiceBox() = 0;
    virtual StatusBar &statusBar() = 0;
    virtual CommonDialog &commonDialog() = 0;
    virtual ColourDialog &colourDialog() = 0;
};

// The GUI run time: windows made from their form data, the message loop,
// menus and message boxes.
class GuiRuntime {
public:
    virtual ~GuiRuntime() = default;

    // The routine runs once, when the program ends.
    virtual void registerExitRoutine(Handler routine) = 0;
    // Makes the window from its form data, binds its events, runs its created
    // handler and shows it.
    virtual void loadStartWindow(WindowId window, const WindowBindings &bindings) = 0;
    // Delivers events to their handlers until the start window is destroyed.
    virtual void runMessageLoop() = 0;
    // Runs the exit routines and makes the code the one the process ends
    // with: the program's entry returns, and what the program made is taken
    // down on the way out.
    virtual void exitProgram(int code) = 0;

    virtual MainWindowView &mainWindow() = 0;

    // Makes a window from its form data and shows it in dialog mode: the
    // windows beneath take no input, and the call returns once the window
    // has been destroyed, by destroyWindow or by the user.
    virtual void loadWindow(WindowId window, const WindowBindings &bindings) = 0;
    // The open window of that kind; only valid while it is loaded.
    virtual FormWindow &formWindow(WindowId window) = 0;
    // Destroys the window without asking its can-close handler; destroying
    // the main window ends the message loop.
    virtual void destroyWindow(WindowId window) = 0;

    // With the program's icon and a tip it shows the tray icon (once, however
    // often it is set); with an empty icon it removes it.
    virtual void setTrayIcon(const ByteSet &icon, const Text &tip) = 0;
    virtual ByteSet programIcon() const = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual int mouseX() const = 0;
    virtual int mouseY() const = 0;

    // No title: the box shows the program's name.
    virtual MessageAnswer messageBox(const Text &text, MessageButtons buttons, const Text &title = Text()) = 0;
    // One of the main window's menus; without a position it opens at the
    // mouse cursor.
    virtual void popUpMenu(MenuId menu, std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt) = 0;
};

} // namespace platform
