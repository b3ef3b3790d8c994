#pragma once

#include "EntryTable.h"
#include "PasswordEntry.h"
#include "platform/Gui.h"
#include "platform/System.h"
#include "platform/Text.h"

#include <memory>
#include <optional>

namespace passwords {

class EntryListLoader;

// The program's password keeper: the entry table it opens, the walk that
// lists the open keeper window, and the entry chosen with "修改". Its windows'
// handlers (onPasswordKeeperMenu, onAddButton, beginEditEntry, deleteEntry
// and the others) work on the one keeper that lives, passwordKeeper().
//
// The keeper lives as long as the main window it is opened from. The table
// stays open from one keeper window to the next, and a closed window's walk
// goes on to its next record, where it stops. The keeper's end stops the
// walk still running there too and waits for the threads the walks run on:
// no walk outlives the table it walks.
class PasswordKeeper {
public:
    // Becomes the keeper the handlers work on, until it ends; there is one
    // at a time. It takes nothing from the platform before the keeper
    // window first opens.
    PasswordKeeper();
    ~PasswordKeeper();
    PasswordKeeper(const PasswordKeeper &) = delete;
    PasswordKeeper &operator=(const PasswordKeeper &) = delete;

    // The entry table, made at its first use on the platform's table file
    // and cipher service: one table and one lock for every window. Nothing
    // without a cipher service, and then the keeper lists nothing and stores
    // nothing.
    EntryTable *entryTable();

    // Loads the open keeper window's list: opens the table and walks it on a
    // worker thread, or only opens it when no thread starts.
    void loadEntryList();
    // Waits until the walk of the open keeper window has ended and its rows
    // are all listed; a change made from the window follows its walk.
    void waitForEntryList();
    // The keeper window is gone: its walk, if still running, ends early,
    // since nobody is left to list its rows.
    void endEntryList();

    // The entry chosen with the keeper's "修改": the texts of the row
    // selected then, and that row.
    void chooseEditedEntry(PasswordEntry entry, int row);
    const PasswordEntry &editedEntry() const { return editedEntry_; }
    int editedRow() const { return editedRow_; }

private:
    // Where the table file lies and the secrets it is kept under: the run
    // directory and the settings, which do not change while the program
    // runs.
    struct TableSource {
        Text path;
        Text tablePassword;
        Text entryKey;
    };
    const TableSource &tableSource();

    std::optional<TableSource> source_;
    std::unique_ptr<EntryTable> table_;
    // The open window's walk; a closed window's walk is only stopped.
    std::shared_ptr<EntryListLoader> loader_;
    // The thread service the walks were started on, to wait for at the end.
    platform::SystemServices *walkThreads_ = nullptr;
    PasswordEntry editedEntry_;
    int editedRow_ = -1;
};

// The keeper that lives now.
PasswordKeeper &passwordKeeper();

// The open keeper window and its list.
platform::FormWindow &keeperWindow();
platform::ListView &entryList();

// A change is confirmed only once the table file holds it whole; these say
// why it is not.
void informTableNotOpen();
void informChangeRefused();

} // namespace passwords
