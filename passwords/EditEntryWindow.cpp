#include "EditEntryWindow.h"

#include "EntryRows.h"
#include "PasswordKeeper.h"
#include "app/MessageBox.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"

namespace passwords {
namespace {

platform::FormWindow &editWindow() { return platform::gui().formWindow(platform::WindowId::EditEntry); }

} // namespace

// No selection is tested: the window then opens on what the list gives for
// no row, empty texts, with which "修改" finds nothing.
void beginEditEntry()
{
    platform::ListView &list = entryList();
    editedRow = list.selectedRow();
    editedEntry = entryOfRow(list, editedRow);
    platform::gui().loadWindow(platform::WindowId::EditEntry, editEntryWindowBindings());
}

void fillEditEntryWindow()
{
    platform::FormWindow &window = editWindow();
    window.setControlText("accountBox", editedEntry.account);
    window.setControlText("passwordBox", editedEntry.password);
    window.setControlText("purposeBox", editedEntry.purpose);
    window.setControlText("methodBox", editedEntry.method);
}

// The record is found under the old method and rewritten under the new one,
// so a change of method stores all three texts afresh. The purpose is taken
// as typed: unlike an add, no "www." becomes "http://www.".
void saveEditedEntry()
{
    platform::FormWindow &window = editWindow();
    const PasswordEntry changed{window.controlText("accountBox"), window.controlText("passwordBox"),
                                window.controlText("purposeBox"), window.controlText("methodBox")};
    const std::optional<platform::CipherAlgorithm> oldAlgorithm = algorithmOfMethod(editedEntry.method);
    EntryTable *entries = entryTable();
    if (!algorithmOfMethod(changed.method) || !oldAlgorithm || !entries)
        return;
    waitForEntryList();
    {
        EntryTableUnit unit = entries->beginUnit();
        if (!unit.locate(entries->cipher().encryptEntryText(editedEntry.account, *oldAlgorithm)))
            return;
        unit.rewrite(changed);
    }
    MessageBox::inform(gbkText("修改成功!"));
    platform::gui().destroyWindow(platform::WindowId::EditEntry);
}

void onEditEntryCancel() { platform::gui().destroyWindow(platform::WindowId::EditEntry); }

platform::WindowBindings editEntryWindowBindings()
{
    platform::WindowBindings bindings;
    bindings.created = fillEditEntryWindow;
    bindings.buttonClicks = {{"modifyButton", saveEditedEntry}, {"cancelButton", onEditEntryCancel}};
    return bindings;
}

} // namespace passwords
