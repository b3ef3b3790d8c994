/*
 * Handles the find, replace and go-to-line windows. Menu items load each window with its bindings,
 * and the bound handlers read that window's controls and act on the main editor. Find searches on
 * Enter, ignoring case, and selects the match. Replace takes its case rule from a combo box,
 * checks for a match under that rule, then rewrites the text as one undoable edit. Go-to-line
 * fills its combo box with the editor's line numbers when the window is created. A handler
 * destroys its window only after success, so a miss leaves the window open for another try.
 */
#include "FindReplace.h"

#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/TextServices.h"

#include <string>

namespace form = platform::form;

namespace {

platform::RichEditor &editor() { return platform::gui().mainWindow().editor(); }

// Find matches letters of either case.
constexpr platform::CaseRule kFindCaseRule = platform::CaseRule::Ignore;

} // namespace

void onFindMenu() { platform::gui().loadWindow(platform::WindowId::Find, findWindowBindings()); }

void onFindNextMenu() {}

void onReplaceMenu() { platform::gui().loadWindow(platform::WindowId::Replace, replaceWindowBindings()); }

void onGoToMenu() { platform::gui().loadWindow(platform::WindowId::GoToLine, goToLineWindowBindings()); }

void onFindKeyPressed(int keyCode, int)
{
    // Only Enter runs the search; any other key in the text box returns at once.
    if (keyCode != platform::kEnterKey)
        return;
    platform::GuiRuntime &gui = platform::gui();
    const Text needle = gui.formWindow(platform::WindowId::Find).controlText(form::kFindTextBox);
    const int position = editor().findText(needle, kFindCaseRule);
    // On a miss the window stays open with the needle still in its box, so the user can change it
    // and press Enter again.
    if (position == -1) {
        platform::MessageBox::inform(gbkText("寻找失败!"));
        return;
    }
    gui.destroyWindow(platform::WindowId::Find);
    editor().setSelectionStart(position - 1);
    // The length is in bytes, the same unit onSelectAllMenu selects with through textByteLength: a
    // needle of two GBK characters selects four bytes.
    editor().setSelectionLength(static_cast<int>(needle.size()));
}

void onReplaceButton()
{
    platform::GuiRuntime &gui = platform::gui();
    platform::FormWindow &window = gui.formWindow(platform::WindowId::Replace);
    const Text caseChoice = window.controlText(form::kCaseBox);
    platform::CaseRule rule;
    // Any other text in the case box, such as nothing chosen yet, returns with no message and
    // leaves the window open.
    if (caseChoice == gbkText("区分大小写"))
        rule = platform::CaseRule::Distinguish;
    else if (caseChoice == gbkText("不区分大小写"))
        rule = platform::CaseRule::Ignore;
    else
        return;

    const Text search = window.controlText(form::kSearchTextBox);
    const Text text = editor().text();
    // The check follows the chosen case rule, so that success is reported
    // exactly when something is replaced.
    const int found = platform::findText(text, search, 1, rule);
    if (found == -1) {
        platform::MessageBox::inform(gbkText("对不起!编辑框无法找到您要替换的文本!"));
        return;
    }
    // An edit, which undo takes back.
    editor().editText(platform::replaceText(text, search, window.controlText(form::kReplacementBox), found - 1, rule));
    platform::MessageBox::inform(gbkText("替换成功!"));
    // The window closes only after a replacement; a miss above returns first and leaves it open.
    gui.destroyWindow(platform::WindowId::Replace);
}

void onReplaceCancel() { platform::gui().destroyWindow(platform::WindowId::Replace); }

void onGoToWindowCreated()
{
    platform::ComboBox &lines = platform::gui().formWindow(platform::WindowId::GoToLine).comboBox(form::kLineNumberBox);
    const int lineCount = editor().lineCount();
    // Lines are numbered from one, so a count of 3 adds the items "1", "2" and "3"; a count of
    // zero adds no item.
    for (int line = 1; line <= lineCount; ++line)
        lines.addItem(std::to_string(line));
}

void onGoToKeyPressed(int keyCode, int)
{
    if (keyCode == platform::kEnterKey)
        onGoToButton();
}

void onGoToButton() {}

platform::WindowBindings findWindowBindings()
{
    platform::WindowBindings bindings;
    // The find window binds only a key handler on its text box, with no buttons and no created
    // handler.
    bindings.keyPresses[form::kFindTextBox] = onFindKeyPressed;
    return bindings;
}

platform::WindowBindings replaceWindowBindings()
{
    platform::WindowBindings bindings;
    bindings.buttonClicks = {{form::kReplaceButton, onReplaceButton}, {form::kCancelButton, onReplaceCancel}};
    return bindings;
}

platform::WindowBindings goToLineWindowBindings()
{
    platform::WindowBindings bindings;
    bindings.created = onGoToWindowCreated;
    bindings.keyPresses[form::kLineNumberBox] = onGoToKeyPressed;
    bindings.buttonClicks[form::kGoToButton] = onGoToButton;
    return bindings;
}
