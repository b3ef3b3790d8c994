#include "EditEntryWindow.h"

#include "EntryRows.h"
#include "PasswordKeeper.h"
#include "platform/FormControls.h"
#include "platform/GbkCodec.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

namespace form = platform::form;

namespace passwords {
namespace {

platform::FormWindow &editWindow() { return platform::gui().formWindow(platform::WindowId::EditEntry); }

} // namespace

// No selection is tested: the window then opens on what the list gives for
// no row, empty texts, with which "修改" finds nothing.
void beginEditEntry()
{
    platform::ListView &list = entryList();
    const int row = list.selectedRow();
    passwordKeeper().chooseEditedEntry(entryOfRow(list, row), row);
    platform::gui().loadWindow(platform::WindowId::EditEntry, editEntryWindowBindings());
}

void fillEditEntryWindow()
{
    const PasswordEntry &editedEntry = passwordKeeper().editedEntry();
    platform::FormWindow &window = editWindow();
    window.setControlText(form::kAccountBox, editedEntry.account);
    window.setControlText(form::kPasswordBox, editedEntry.password);
    window.setControlText(form::kPurposeBox, editedEntry.purpose);
    window.setControlText(form::kMethodBox, editedEntry.method);
}

// The record is the one the edited row shows, found by all four of its
// stored fields under the old method, so that of several entries with one
// account the chosen one changes. It is rewritten under the new method, so a
// change of method stores all three texts afresh. The purpose is taken as
// typed: unlike an add, no "www." becomes "http://www.".
void saveEditedEntry()
{
    platform::FormWindow &window = editWindow();
    const PasswordEntry changed{window.controlText(form::kAccountBox), window.controlText(form::kPasswordBox),
                                window.controlText(form::kPurposeBox), window.controlText(form::kMethodBox)};
    PasswordKeeper &keeper = passwordKeeper();
    const PasswordEntry &editedEntry = keeper.editedEntry();
    EntryTable *entries = keeper.entryTable();
    if (!algorithmOfMethod(changed.method) || !algorithmOfMethod(editedEntry.method) || !entries)
        return;
    keeper.waitForEntryList();
    bool rewritten = false;
    {
        EntryTableUnit unit = entries->beginUnit();
        if (unit.locateEntry(editedEntry, occurrenceOfEntry(unit, entryList(), keeper.editedRow()))
            != SearchOutcome::Found)
            return;
        rewritten = unit.rewrite(changed);
    }
    // The window stays open with the edits, to try again or cancel.
    if (!rewritten) {
        informChangeRefused();
        return;
    }
    // The row shows what its record now holds, so that the next change of
    // this row finds the record.
    setEntryRow(entryList(), keeper.editedRow(), changed);
    platform::MessageBox::inform(gbkText("修改成功!"));
    platform::gui().destroyWindow(platform::WindowId::EditEntry);
}

void onEditEntryCancel() { platform::gui().destroyWindow(platform::WindowId::EditEntry); }

platform::WindowBindings editEntryWindowBindings()
{
    platform::WindowBindings bindings;
    bindings.created = fillEditEntryWindow;
    bindings.buttonClicks = {{form::kModifyButton, saveEditedEntry}, {form::kCancelButton, onEditEntryCancel}};
    return bindings;
}

} // namespace passwords
