#include "EntryRows.h"

namespace passwords {
namespace {

int columnOf(EntryField field) { return static_cast<int>(field) - 1; }

} // namespace

void appendEntryRow(platform::ListView &list, const PasswordEntry &entry)
{
    setEntryRow(list, list.insertRow(), entry);
}

void setEntryRow(platform::ListView &list, int row, const PasswordEntry &entry)
{
    for (EntryField field : kFieldsInTableOrder)
        list.setCellText(row, columnOf(field), fieldText(entry, field));
}

PasswordEntry entryOfRow(const platform::ListView &list, int row)
{
    return {list.cellText(row, columnOf(EntryField::Account)), list.cellText(row, columnOf(EntryField::Password)),
            list.cellText(row, columnOf(EntryField::Purpose)), list.cellText(row, columnOf(EntryField::Method))};
}

int occurrenceOfRow(const platform::ListView &list, int row)
{
    const PasswordEntry entry = entryOfRow(list, row);
    int occurrence = 1;
    for (int above = 0; above < row; ++above) {
        if (entryOfRow(list, above) == entry)
            ++occurrence;
    }
    return occurrence;
}

} // namespace passwords
