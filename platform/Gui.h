#pragma once

#include "Text.h"

#include <functional>
#include <map>
#include <optional>

namespace platform {

using Handler = std::function<void()>;

enum class WindowId { Main };
enum class MenuId { Edit, Tray };

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// What a window's form data binds: its events and those of its controls and
// menu items, each to one of the program's handlers. A menu item is known by
// its caption, a control by its name in the form.
struct WindowBindings {
    Handler created;
    std::map<Text, Handler> menuItems;
    std::map<std::string, Handler> buttonClicks;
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

class RichEditor {
public:
    virtual ~RichEditor() = default;
    virtual Text text() const = 0;
    virtual void setText(const Text &text) = 0;
};

// The main window's common file and font dialog.
class CommonDialog {
public:
    virtual ~CommonDialog() = default;
    virtual void setFilter(const Text &filter) = 0;
    virtual void setDefaultExtension(const Text &extension) = 0;
    virtual void setTitle(const Text &title) = 0;
};

// The controls of the main window that the handlers use.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual RichEditor &editor() = 0;
    virtual ComboBox &voiceBox() = 0;
    virtual StatusBar &statusBar() = 0;
    virtual CommonDialog &commonDialog() = 0;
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
