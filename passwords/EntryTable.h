#pragma once

#include "EntryCipher.h"
#include "PasswordEntry.h"
#include "platform/TableFile.h"

#include <functional>
#include <mutex>
#include <optional>

namespace passwords {

// Receives each listed entry during a walk. It runs on the walking thread
// while the table is held, so it must hand the row on without waiting for
// anything (the GUI thread in particular may be waiting for the table).
using EntryRowHandler = std::function<void(const PasswordEntry &)>;

enum class WalkEnd {
    AllRecords,
    // A "加密方式" value that is not text ended the walk at its record.
    TypeError,
    // Whoever walked asked the walk to end before its last record.
    Stopped,
};

// Asked before each record of a walk; true ends the walk there.
using WalkStopRequest = std::function<bool()>;

// How a search ended. A caller acts on the found record alone: a search
// that ended at a type error is no search that found nothing, and nothing
// that would follow either is added, written or deleted.
enum class SearchOutcome {
    // At a record that matches, which is current now.
    Found,
    // Past the last record.
    NotFound,
    // At a record whose "账号" holds no text, the type error: the search
    // ends there without a match.
    TypeError,
};

// The condition of every search: the current record's "账号" equals the
// stored form, byte for byte. A "账号" value that is not text abandons the
// search.
platform::RecordCondition accountMatches(platform::TableFile &table, Text storedAccount);

// The condition that tells one entry from every other: the current record's
// four fields equal the entry's, field for field, byte for byte. Give it the
// entry in its stored form. The account is read first and judged as by
// accountMatches; any other field that holds no text does not match.
platform::RecordCondition entryMatches(platform::TableFile &table, PasswordEntry storedEntry);

class EntryTableUnit;

// The password table as the password keeper uses it: one table with one
// current-record position, shared by the loading walk on its worker thread
// and the adds, modifications and deletions on the GUI thread.
//
// entryTableLock serialises that use. The table is reached only through an
// EntryTableUnit, which holds the lock from its first table operation to its
// last, so no two units interleave. Keep a unit for one open, walk, search or
// change, never across a message box, and never begin a second unit on a
// thread that holds one: that thread would wait for itself.
class EntryTable {
public:
    EntryTable(platform::TableFile &table, EntryCipher cipher);

    // Waits until no other unit runs.
    [[nodiscard]] EntryTableUnit beginUnit();

    const EntryCipher &cipher() const { return cipher_; }

private:
    friend class EntryTableUnit;

    platform::TableFile &table_;
    const EntryCipher cipher_;
    std::mutex entryTableLock_;
};

// One unit of table use, holding entryTableLock for its lifetime. Every unit
// that depends on the current record starts with firstRecord (walk, locate)
// or makes its own record current (append).
class EntryTableUnit {
public:
    EntryTableUnit(const EntryTableUnit &) = delete;
    EntryTableUnit &operator=(const EntryTableUnit &) = delete;

    // The open: a failure leaves the table closed, and every later unit is
    // then the harmless empty one. Nothing is ever created.
    bool open(const Text &path, const Text &password);

    bool isOpen() const;

    // The walk: every record once, in table order; each one whose method
    // names an algorithm is decrypted and handed out.
    WalkEnd walk(const EntryRowHandler &listRow, const WalkStopRequest &stopRequested = {});

    // The two searches below report a type error that ends them on standard
    // error, by record position only.

    // Locate: from the first record, the first whose "账号" holds the stored
    // account becomes current. Compares stored forms only; decrypts nothing.
    SearchOutcome locate(const Text &storedAccount);
    // Locate one entry, given in plain text: from the first record, the
    // occurrence-th record (from 1) whose four fields hold the entry's
    // stored forms under its method becomes current. Among entries with the
    // same account this finds the one meant, not merely the first; among
    // wholly equal ones, the one at the same place. Compares stored forms
    // only. Not found when the method names no algorithm or fewer records
    // hold the entry.
    SearchOutcome locateEntry(const PasswordEntry &entry, int occurrence = 1);
    // Whether the table may hold the entry more than once: false only when
    // it holds it once at most. A search that ends at a type error tells
    // nothing, so true then; it is not reported, since this only tells
    // whether the rows above an entry's must be counted.
    bool mayHoldEntryTwice(const PasswordEntry &entry);
    void firstRecord();
    int recordCount();

    // The three changes below are each one unit of the file: it holds the
    // whole change or none of it, whatever stops the change halfway (a
    // refusal, a full disk, a kill), and a change reported as not made left
    // the file as it was.

    // Append: a new record holding the entry, current afterwards. False when
    // the entry is not stored: its method names no algorithm, no table is
    // open, or the file refused a write. Confirm an add only on true.
    bool append(const PasswordEntry &entry);

    // Change the current record: rewrite all four fields, the three texts
    // stored under the algorithm of the entry's (new) method, one position at
    // a time. False, as for append, when the record did not take them all.
    bool rewrite(const PasswordEntry &entry);
    // Change the current record: delete it and purge it from the file at
    // once. Gives the number of records left, or nothing when this removed no
    // record (no table open, no record current, the file refused, or another
    // instance of the program had removed it meanwhile).
    std::optional<int> deleteAndPurge();

private:
    friend class EntryTable;
    explicit EntryTableUnit(EntryTable &table);

    SearchOutcome search(const platform::RecordCondition &condition);
    SearchOutcome findEntry(const PasswordEntry &entry, int occurrence);
    SearchOutcome reported(SearchOutcome outcome);

    platform::TableFile &table_;
    const EntryCipher &cipher_;
    std::unique_lock<std::mutex> hold_;
};

} // namespace passwords
