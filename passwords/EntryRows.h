#pragma once

#include "EntryTable.h"
#include "PasswordEntry.h"
#include "platform/Gui.h"

namespace passwords {

// The keeper's list shows one entry a row, in plain text, its four columns
// in table order: account, password, purpose, method.

// Adds the entry as a row after the others.
void appendEntryRow(platform::ListView &list, const PasswordEntry &entry);
void setEntryRow(platform::ListView &list, int row, const PasswordEntry &entry);
// Empty texts for a row that does not exist.
PasswordEntry entryOfRow(const platform::ListView &list, int row);
// Which of the rows holding the same four texts this one is, from 1 at the
// top. The list keeps the table's order, so the same count over the table
// finds this row's record. The list is read only when the table may hold
// the row's entry more than once: a search of the table costs far less.
int occurrenceOfEntry(EntryTableUnit &unit, const platform::ListView &list, int row);

} // namespace passwords
