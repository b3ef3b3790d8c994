#include "DeleteEntry.h"

#include "EntryRows.h"
#include "PasswordKeeper.h"
#include "app/MessageBox.h"
#include "platform/GbkCodec.h"

#include <string>

namespace passwords {

void deleteEntry()
{
    platform::ListView &list = entryList();
    const int row = list.selectedRow();
    if (row < 0)
        return;
    const PasswordEntry entry = entryOfRow(list, row);
    const std::optional<platform::CipherAlgorithm> algorithm = algorithmOfMethod(entry.method);
    EntryTable *entries = entryTable();
    if (!algorithm || !entries)
        return;
    waitForEntryList();
    int left = 0;
    {
        EntryTableUnit unit = entries->beginUnit();
        if (!unit.locate(entries->cipher().encryptEntryText(entry.account, *algorithm)))
            return;
        unit.deleteAndPurge();
        left = unit.recordCount();
    }
    MessageBox::inform(gbkText("删除密码成功!您目前收藏了") + std::to_string(left) + gbkText("个密码!"));
    list.deleteRow(row);
}

} // namespace passwords
