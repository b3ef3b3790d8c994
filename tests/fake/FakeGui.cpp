#include "FakeGui.h"

#include "platform/GbkCodec.h"

#include <algorithm>
#include <stdexcept>

std::vector<std::string> CallLog::matching(const std::string &prefix) const
{
    std::vector<std::string> result;
    for (const std::string &call : calls) {
        if (call.rfind(prefix, 0) == 0)
            result.push_back(call);
    }
    return result;
}

namespace fake {

void ComboBox::addItem(const Text &text)
{
    items.push_back(text);
    log_.add("addComboItem " + gbk::toUtf8(text));
}

Text ComboBox::itemText(int index) const
{
    if (index < 0 || index >= itemCount())
        return {};
    return items[static_cast<size_t>(index)];
}

void ComboBox::setCurrentIndex(int index)
{
    current = index >= 0 && index < itemCount() ? index : -1;
    log_.add("setComboCurrent " + std::to_string(index));
}

void StatusBar::setPartText(int part, const Text &text)
{
    parts[part] = text;
    log_.add("setStatusText " + std::to_string(part) + " " + gbk::toUtf8(text));
}

void CommonDialog::setFilter(const Text &value)
{
    filter = value;
    log_.add("dialogFilter " + gbk::toUtf8(value));
}

void CommonDialog::setDefaultExtension(const Text &value)
{
    defaultExtension = value;
    log_.add("dialogDefaultExtension " + gbk::toUtf8(value));
}

void CommonDialog::setTitle(const Text &value)
{
    title = value;
    log_.add("dialogTitle " + gbk::toUtf8(value));
}

void RichEditor::setText(const Text &text)
{
    content = text;
    selectionStartByte = 0;
    selectionLengthBytes = 0;
    log_.add("editorSetText " + gbk::toUtf8(text));
}

void RichEditor::deleteSelection()
{
    log_.add("editorDeleteSelection");
    content.erase(static_cast<size_t>(selectionStartByte), static_cast<size_t>(selectionLengthBytes));
    selectionLengthBytes = 0;
}

int RichEditor::lineCount() const { return 1 + static_cast<int>(std::count(content.begin(), content.end(), '\n')); }

void RichEditor::setSelectionLength(int length)
{
    selectionLengthBytes = std::min(length, static_cast<int>(content.size()) - selectionStartByte);
    log_.add("editorSetSelectionLength " + std::to_string(length));
}

void RichEditor::setFontFormat(const platform::FontSpec &format)
{
    fontFormats.push_back(format);
    log_.add("editorSetFontFormat " + gbk::toUtf8(format.fontName) + " " + std::to_string(format.fontSize));
}

void RichEditor::setColourFormat(const platform::FontSpec &format)
{
    colourFormats.push_back(format);
    log_.add("editorSetColourFormat " + gbk::toUtf8(format.fontName) + " " + std::to_string(format.fontSize));
}

void RichEditor::setBackgroundColour(platform::Colour colour)
{
    background = colour;
    log_.add("editorSetBackgroundColour " + std::to_string(colour));
}

void RichEditor::notifySelection(int mask) { log_.add("editorNotifySelection " + std::to_string(mask)); }

bool CommonDialog::open()
{
    static const char *const kinds[] = {"open", "save", "font"};
    log_.add(std::string("openCommonDialog ") + kinds[static_cast<int>(kind)]);
    if (answers.empty())
        throw std::logic_error("common dialog shown with no scripted answer");
    current = answers.front();
    answers.pop_front();
    return current.confirmed;
}

bool ColourDialog::show()
{
    log_.add("showColourDialog");
    return confirms;
}

Gui::Gui(CallLog &log)
    : editorControl(log),
      voiceBoxControl(log),
      statusBarControl(log),
      commonDialogControl(log),
      colourDialogControl(log),
      log_(log)
{
    statusBarControl.parts[0] = gbkText("行 0               文本长度 0");
}

void Gui::registerExitRoutine(platform::Handler routine)
{
    exitRoutines.push_back(std::move(routine));
    log_.add("registerExitRoutine");
}

void Gui::loadStartWindow(platform::WindowId, const platform::WindowBindings &windowBindings)
{
    log_.add("loadStartWindow");
    bindings = windowBindings;
    if (bindings.created)
        bindings.created();
    log_.add("windowShown");
}

void Gui::runMessageLoop() { log_.add("runMessageLoop"); }

void Gui::exitProgram(int code)
{
    log_.add("exitProgram " + std::to_string(code));
    exitCode = code;
    for (const platform::Handler &routine : exitRoutines)
        routine();
}

Text FormWindow::controlText(const std::string &control) const
{
    if (auto combo = combos.find(control); combo != combos.end())
        return combo->second.itemText(combo->second.current);
    auto text = texts.find(control);
    return text == texts.end() ? Text() : text->second;
}

platform::ComboBox &FormWindow::comboBox(const std::string &control)
{
    return combos.try_emplace(control, log_).first->second;
}

const char *windowName(platform::WindowId window)
{
    switch (window) {
    case platform::WindowId::Main: return "main";
    case platform::WindowId::Find: return "find";
    case platform::WindowId::Replace: return "replace";
    case platform::WindowId::GoToLine: return "goToLine";
    case platform::WindowId::Update: return "update";
    }
    return "?";
}

// In dialog mode the real call returns once the window is gone; here it
// returns at once and the test drives the open window.
void Gui::loadWindow(platform::WindowId window, const platform::WindowBindings &windowBindings)
{
    log_.add(std::string("loadWindow ") + windowName(window));
    auto form = formTemplates.find(window);
    sideWindows.erase(window);
    sideWindows.emplace(window,
                        std::make_pair(windowBindings, form != formTemplates.end() ? form->second : FormWindow(log_)));
    if (windowBindings.created)
        windowBindings.created();
}

platform::FormWindow &Gui::formWindow(platform::WindowId window) { return openForm(window); }

void Gui::destroyWindow(platform::WindowId window)
{
    log_.add(std::string("destroyWindow ") + windowName(window));
    if (window == platform::WindowId::Main) {
        mainWindowDestroyed = true;
        if (bindings.destroyed)
            bindings.destroyed();
        return;
    }
    sideWindows.erase(window);
}

void Gui::setTrayIcon(const ByteSet &icon, const Text &tip)
{
    log_.add("setTrayIcon " + icon + " " + gbk::toUtf8(tip));
    if (icon.empty()) {
        trayTip.reset();
    } else {
        trayTip = tip;
        ++trayIconSets;
    }
}

int Gui::mouseX() const
{
    log_.add("mouseX");
    return mouse.left;
}

int Gui::mouseY() const
{
    log_.add("mouseY");
    return mouse.top;
}

void Gui::setWindowShown(bool shown)
{
    visible = shown;
    shownChanges.push_back({shown, opacities.size()});
    log_.add(shown ? "show" : "hide");
}

platform::Rect Gui::controlRect(platform::LayoutControl control) const { return controls.at(control); }

void Gui::setControlRect(platform::LayoutControl control, const platform::Rect &rect) { controls[control] = rect; }

void Gui::pressKey(const std::string &control, int keyCode, int keyState)
{
    for (auto &[window, open] : sideWindows) {
        auto handler = open.first.keyPresses.find(control);
        if (handler != open.first.keyPresses.end()) {
            auto run = handler->second; // the handler may close its window
            run(keyCode, keyState);
            return;
        }
    }
    throw std::logic_error("no open window has the control " + control);
}

platform::MessageAnswer Gui::messageBox(const Text &text, platform::MessageButtons buttons, const Text &title)
{
    log_.add("messageBox " + gbk::toUtf8(text));
    messageTitles.push_back(title);
    messageButtons.push_back(buttons);
    if (scriptedAnswers.empty())
        throw std::logic_error("message box shown with no scripted answer: " + gbk::toUtf8(text));
    platform::MessageAnswer answer = scriptedAnswers.front();
    scriptedAnswers.pop_front();
    return answer;
}

void Gui::popUpMenu(platform::MenuId menu, std::optional<int> x, std::optional<int> y)
{
    std::string where = x && y ? std::to_string(*x) + "," + std::to_string(*y) : "mouse";
    log_.add(std::string("popUpMenu ") + (menu == platform::MenuId::Edit ? "edit" : "tray") + " " + where);
}

void Gui::clickButton(const std::string &name)
{
    for (auto &[window, open] : sideWindows) {
        auto handler = open.first.buttonClicks.find(name);
        if (handler != open.first.buttonClicks.end()) {
            auto run = handler->second; // the handler may close its window
            run();
            return;
        }
    }
    bindings.buttonClicks.at(name)();
}

void Gui::chooseMenuItem(const std::string &utf8Caption) { bindings.menuItems.at(gbkText(utf8Caption))(); }

} // namespace fake
