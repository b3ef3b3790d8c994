/*
 * Gives the password keeper's table operations in plain-text terms over one shared table file.
 * storedForm encrypts an entry under its method's algorithm before appends, rewrites and searches,
 * so the search conditions only ever compare stored forms; the walk decrypts on the way out. Each
 * EntryTableUnit holds the table lock for its lifetime and starts its record-dependent work from
 * firstRecord. Every change runs through asOneUnit, so the file commits it whole or rolls it back.
 */
#include "EntryTable.h"

#include "platform/GbkCodec.h"

#include <cstdio>
#include <utility>

namespace passwords {
namespace {

using platform::FieldValue;
using platform::RecordVerdict;

// A field that holds no text where a text is read: told by record position
// and field name only, since the field's contents may be a secret.
void reportTypeError(int recordPosition, EntryField field, const char *consequence)
{
    // The field name is converted from GBK to UTF-8 for the message on standard error.
    std::fprintf(stderr, "password table: record %d: field \"%s\" holds no text; %s\n", recordPosition,
                 gbk::toUtf8(fieldName(field)).c_str(), consequence);
}

std::vector<std::optional<Text>> onlyPosition(EntryField field, Text value)
{
    // One slot for each position up to the field's own, all empty but the last: a field numbered 3
    // gets two empty slots and then its value, so modifyRecord writes that one position only.
    std::vector<std::optional<Text>> values(static_cast<size_t>(field));
    values.back() = std::move(value);
    return values;
}

// The entry as the table holds it: three texts encrypted under the algorithm
// of its method, the method plain. Nothing when the method names none.
std::optional<PasswordEntry> storedForm(const EntryCipher &cipher, const PasswordEntry &entry)
{
    // A method that names no algorithm makes append, rewrite and findEntry give up before they
    // touch the file.
    const auto algorithm = algorithmOfMethod(entry.method);
    if (!algorithm)
        return std::nullopt;
    return PasswordEntry{cipher.encryptEntryText(entry.account, *algorithm),
                         cipher.encryptEntryText(entry.password, *algorithm),
                         cipher.encryptEntryText(entry.purpose, *algorithm), entry.method};
}

// Makes the changes one unit of the file, which holds all of them or none,
// whatever stops them: a refusal, a full disk or a kill.
template <typename Changes>
bool asOneUnit(platform::TableFile &table, Changes &&changes)
{
    // A refused begin leaves nothing to roll back, so it is reported as not made.
    if (!table.beginChanges())
        return false;
    bool made = false;
    try {
        made = changes();
    } catch (...) {
        table.rollbackChanges();
        throw;
    }
    // Changes that report failure are rolled back too; only a full success reaches the commit,
    // whose own result is returned.
    if (!made) {
        table.rollbackChanges();
        return false;
    }
    return table.commitChanges();
}

} // namespace

platform::RecordCondition accountMatches(platform::TableFile &table, Text storedAccount)
{
    return [&table, storedAccount = std::move(storedAccount)] {
        const FieldValue account = table.readField(fieldName(EntryField::Account));
        // Abandon rather than NoMatch, so the search stops at this record instead of passing over
        // it.
        if (!account.isText())
            return RecordVerdict::Abandon;
        return account.bytes == storedAccount ? RecordVerdict::Match : RecordVerdict::NoMatch;
    };
}

platform::RecordCondition entryMatches(platform::TableFile &table, PasswordEntry storedEntry)
{
    // The account is judged first, so its type error still abandons the search; the other three
    // fields are read only on records whose account matches.
    platform::RecordCondition account = accountMatches(table, storedEntry.account);
    return [&table, account = std::move(account), storedEntry = std::move(storedEntry)] {
        const RecordVerdict verdict = account();
        if (verdict != RecordVerdict::Match)
            return verdict;
        for (EntryField field : {EntryField::Password, EntryField::Purpose, EntryField::Method}) {
            const FieldValue value = table.readField(fieldName(field));
            // In these three fields a value that is not text only fails the match, unlike in the
            // account.
            if (!value.isText() || value.bytes != fieldText(storedEntry, field))
                return RecordVerdict::NoMatch;
        }
        return RecordVerdict::Match;
    };
}

EntryTable::EntryTable(platform::TableFile &table, EntryCipher cipher) : table_(table), cipher_(std::move(cipher)) {}

EntryTableUnit EntryTable::beginUnit() { return EntryTableUnit(*this); }

// The unique_lock member takes entryTableLock as the unit is built and releases it when the unit
// is destroyed.
EntryTableUnit::EntryTableUnit(EntryTable &table)
    : table_(table.table_),
      cipher_(table.cipher_),
      hold_(table.entryTableLock_)
{}

bool EntryTableUnit::open(const Text &path, const Text &password) { return table_.openTable(path, password); }

bool EntryTableUnit::isOpen() const { return table_.isOpen(); }

WalkEnd EntryTableUnit::walk(const EntryRowHandler &listRow, const WalkStopRequest &stopRequested)
{
    // The count is read once, from the first record; each pass then moves one record on with
    // nextRecord.
    table_.firstRecord();
    const int count = table_.recordCount();
    for (int i = 0; i < count; ++i) {
        // Asked before each record is read, so a stop takes effect between records and never in
        // the middle of one.
        if (stopRequested && stopRequested())
            return WalkEnd::Stopped;
        const FieldValue method = table_.readField(fieldName(EntryField::Method));
        if (!method.isText()) {
            reportTypeError(table_.recordPosition(), EntryField::Method, "the entry list ends there");
            return WalkEnd::TypeError;
        }
        // A record whose method names no algorithm is skipped unreported, and the walk goes on to
        // the next record.
        if (const auto algorithm = algorithmOfMethod(method.bytes)) {
            auto decrypted = [&](EntryField field) {
                return cipher_.decryptEntryText(table_.readField(fieldName(field)).bytes, *algorithm);
            };
            PasswordEntry entry;
            entry.account = decrypted(EntryField::Account);
            entry.password = decrypted(EntryField::Password);
            entry.purpose = decrypted(EntryField::Purpose);
            entry.method = method.bytes;
            listRow(entry);
        }
        table_.nextRecord();
    }
    return WalkEnd::AllRecords;
}

// The table answers found or not; whether the condition abandoned the search
// on the way tells the type error from the end of the table.
SearchOutcome EntryTableUnit::search(const platform::RecordCondition &condition)
{
    bool abandoned = false;
    const bool found = table_.findRecord([&] {
        const RecordVerdict verdict = condition();
        // Overwritten on every verdict, so it keeps the last one: true only when the record that
        // ended the search abandoned it.
        abandoned = verdict == RecordVerdict::Abandon;
        return verdict;
    });
    if (found)
        return SearchOutcome::Found;
    return abandoned ? SearchOutcome::TypeError : SearchOutcome::NotFound;
}

// An abandoned search leaves the record that ended it current.
SearchOutcome EntryTableUnit::reported(SearchOutcome outcome)
{
    if (outcome == SearchOutcome::TypeError)
        reportTypeError(table_.recordPosition(), EntryField::Account, "the search ends there; nothing is changed");
    return outcome;
}

SearchOutcome EntryTableUnit::locate(const Text &storedAccount)
{
    table_.firstRecord();
    return reported(search(accountMatches(table_, storedAccount)));
}

SearchOutcome EntryTableUnit::locateEntry(const PasswordEntry &entry, int occurrence)
{
    return reported(findEntry(entry, occurrence));
}

bool EntryTableUnit::mayHoldEntryTwice(const PasswordEntry &entry)
{
    // Asks for the second occurrence: NotFound means one at most, while Found or a type error
    // gives true.
    return findEntry(entry, 2) != SearchOutcome::NotFound;
}

SearchOutcome EntryTableUnit::findEntry(const PasswordEntry &entry, int occurrence)
{
    const std::optional<PasswordEntry> stored = storedForm(cipher_, entry);
    // No count reaches an occurrence below 1, so such a request is not found at once.
    if (!stored || occurrence < 1)
        return SearchOutcome::NotFound;
    table_.firstRecord();
    const platform::RecordCondition matches = entryMatches(table_, *stored);
    // Each search resumes at the current record, so nextRecord steps past a match before the next
    // search. Example: occurrence 2 with matches at records 4 and 9 counts 4, steps on, and stops
    // at 9, which is current.
    for (int found = 0;;) {
        const SearchOutcome outcome = search(matches);
        if (outcome != SearchOutcome::Found)
            return outcome;
        if (++found == occurrence)
            return outcome;
        table_.nextRecord();
    }
}

void EntryTableUnit::firstRecord() { table_.firstRecord(); }

int EntryTableUnit::recordCount() { return table_.recordCount(); }

bool EntryTableUnit::append(const PasswordEntry &entry)
{
    const std::optional<PasswordEntry> stored = storedForm(cipher_, entry);
    if (!stored)
        return false;
    return asOneUnit(table_, [&] {
        if (!table_.appendRecord())
            return false;
        for (EntryField field : kFieldsInTableOrder) {
            if (!table_.writeField(fieldName(field), fieldText(*stored, field)))
                return false;
        }
        return true;
    });
}

bool EntryTableUnit::rewrite(const PasswordEntry &entry)
{
    const std::optional<PasswordEntry> stored = storedForm(cipher_, entry);
    if (!stored)
        return false;
    return asOneUnit(table_, [&] {
        for (EntryField field : kFieldsInTableOrder) {
            if (!table_.modifyRecord(onlyPosition(field, fieldText(*stored, field))))
                return false;
        }
        return true;
    });
}

std::optional<int> EntryTableUnit::deleteAndPurge()
{
    // The delete and the purge commit together, and the count is read only after that commit
    // succeeded.
    if (!asOneUnit(table_, [&] { return table_.deleteRecord() && table_.purgeDeletedRecords(); }))
        return std::nullopt;
    return table_.recordCount();
}

} // namespace passwords
