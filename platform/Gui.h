#pragma once

#include "Text.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace platform {

using Handler = std::function<void()>;

enum class WindowId { Main };
enum class MenuId { Edit, Tray };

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
struct WindowBindings {
    Handler created;
    std::map<Text, Handler> menuItems;
    std::map<std::string, Handler> buttonClicks;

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

// The rich-text editor. Positions and lengths count bytes of the GBK text,
// and always fall on whole characters.
class RichEditor {
public:
    virtual ~RichEditor() = default;
    virtual Text text() const = 0;
    virtual void setText(const Text &text) = 0;

    virtual void undo() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    virtual void deleteSelection() = 0;

    virtual int lineCount() const = 0;
    // In the editor's own units (characters).
    virtual int textLength() const = 0;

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
    // Runs the exit routines and ends the process with the code.
    virtual void exitProgram(int code) = 0;

    virtual MainWindowView &mainWindow() = 0;

    virtual MessageAnswer messageBox(const Text &text, MessageButtons buttons) = 0;
    // Without a position the menu opens at the mouse cursor.
    virtual void popUpMenu(MenuId menu, std::optional<int> x = std::nullopt,
                           std::optional<int> y = std::nullopt) = 0;
};

} // namespace platform
