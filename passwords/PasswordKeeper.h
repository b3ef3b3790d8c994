#pragma once

#include "EntryTable.h"
#include "PasswordEntry.h"
#include "platform/Gui.h"
#include "platform/Text.h"

#include <optional>

namespace passwords {

// Where the password keeper finds its table file, and the secrets it is kept
// under: the table in the run directory and the settings, read at the first
// opening of the keeper window after a clean-up.
struct EntryTableSource {
    Text path;
    Text tablePassword;
    Text entryKey;
};

const EntryTableSource &entryTableSource();

// The entry table of the program, made at its first use on the platform's
// table file and cipher service: one table and one lock for every window.
// Nothing without a cipher service, and then the keeper lists nothing and
// stores nothing.
EntryTable *entryTable();

// The entry chosen with the keeper's "修改": the texts of the row selected
// then, and that row.
extern PasswordEntry editedEntry;
extern int editedRow;

// The open keeper window and its list.
platform::FormWindow &keeperWindow();
platform::ListView &entryList();

// Loads the open keeper window's list: opens the table and walks it on a
// worker thread, or only opens it when no thread starts.
void loadEntryList();
// Waits until the walk of the open keeper window has ended and its rows are
// all listed; a change made from the window follows its walk.
void waitForEntryList();
// The keeper window is gone: its walk, if still running, ends early, since
// nobody is left to list its rows.
void endEntryList();

// A change is confirmed only once the table file holds it whole; these say
// why it is not.
void informTableNotOpen();
void informChangeRefused();

// At the program's end: no walk still runs once this returns. Also leaves
// the keeper as a new program finds it.
void cleanUpPasswordKeeper();

} // namespace passwords
