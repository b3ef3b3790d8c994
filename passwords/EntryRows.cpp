#include "EntryRows.h"

namespace passwords {
namespace {

int columnOf(EntryField field) { return static_cast<int>(field) - 1; }

// Reads the other cells of a row only when its account matches: a list of
// thousands of rows is read cell by cell, and every cell read is converted.
int occurrenceOfRow(const platform::ListView &list, int row)
{
    const PasswordEntry entry = entryOfRow(list, row);
    const int accountColumn = columnOf(EntryField::Account);
    int occurrence = 1;
    for (int above = 0; above < row; ++above) {
        if (list.cellText(above, accountColumn) == entry.account && entryOfRow(list, above) == entry)
            ++occurrence;
    }
    return occurrence;
}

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

int occurrenceOfEntry(EntryTableUnit &unit, const platform::ListView &list, int row)
{
    return unit.mayHoldEntryTwice(entryOfRow(list, row)) ? occurrenceOfRow(list, row) : 1;
}

} // namespace passwords
