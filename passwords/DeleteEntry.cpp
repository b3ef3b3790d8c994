#include "DeleteEntry.h"

#include "EntryRows.h"
#include "PasswordKeeper.h"
#include "platform/GbkCodec.h"
#include "platform/MessageBox.h"

#include <string>

namespace passwords {

// The record is the one the row shows, found by all four of its stored
// fields, so that of several entries with one account the chosen one goes.
void deleteEntry()
{
    platform::ListView &list = entryList();
    const int row = list.selectedRow();
    if (row < 0)
        return;
    const PasswordEntry entry = entryOfRow(list, row);
    PasswordKeeper &keeper = passwordKeeper();
    EntryTable *entries = keeper.entryTable();
    if (!algorithmOfMethod(entry.method) || !entries)
        return;
    keeper.waitForEntryList();
    std::optional<int> left;
    {
        EntryTableUnit unit = entries->beginUnit();
        if (unit.locateEntry(entry, occurrenceOfEntry(unit, list, row)) != SearchOutcome::Found)
            return;
        left = unit.deleteAndPurge();
    }
    if (!left) {
        informChangeRefused();
        return;
    }
    platform::MessageBox::inform(gbkText("删除密码成功!您目前收藏了") + std::to_string(*left) + gbkText("个密码!"));
    list.deleteRow(row);
}

} // namespace passwords
