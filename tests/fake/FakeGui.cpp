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

int RichEditor::lineCount() const
{
    return 1 + static_cast<int>(std::count(content.begin(), content.end(), '\n'));
}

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
    : editorControl(log), voiceBoxControl(log), statusBarControl(log), commonDialogControl(log),
      colourDialogControl(log), log_(log)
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

platform::MessageAnswer Gui::messageBox(const Text &text, platform::MessageButtons)
{
    log_.add("messageBox " + gbk::toUtf8(text));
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
    bindings.buttonClicks.at(name)();
}

void Gui::chooseMenuItem(const std::string &utf8Caption)
{
    bindings.menuItems.at(gbkText(utf8Caption))();
}

} // namespace fake
