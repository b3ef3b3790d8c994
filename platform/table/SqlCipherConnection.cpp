#include "SqlCipherConnection.h"

#include <algorithm>

namespace platform {

template <typename Work>
bool SqlCipherConnection::change(const char *what, Work &&work)
{
    if (unit_ != UnitState::None) {
        if (unit_ == UnitState::Running && work())
            return true;
        // SQLite may already have rolled the whole transaction back (a full
        // disk, for one): nothing more of this unit may reach the file.
        unit_ = UnitState::Doomed;
        return false;
    }
    if (!begin_.run().complete()) {
        reportFailure(db(), what);
        return false;
    }
    if (!work()) {
        rollback_.run().complete();
        return false;
    }
    if (commit_.run().complete())
        return true;
    reportFailure(db(), what);
    rollback_.run().complete();
    return false;
}

bool SqlCipherConnection::step(SqlStatement::Run run, const char *what)
{
    if (run.complete())
        return true;
    reportFailure(db(), what);
    return false;
}

std::unique_ptr<SqlCipherConnection> SqlCipherConnection::open(const Text &path, const Text &password)
{
    Database db = openDatabase(path, password);
    if (!db)
        return nullptr;
    // Every read of the open in one read transaction: one wait for another
    // instance's lock rather than one for each read, and one view of the
    // file. The transaction ends with the connection when the open fails.
    if (!execute(db.get(), "BEGIN")) {
        reportOpenFailure(path, sqlite3_errmsg(db.get()));
        return nullptr;
    }
    if (const std::optional<std::string> refusal = whyNotOurTable(db.get())) {
        reportOpenFailure(path, refusal->c_str());
        return nullptr;
    }
    auto connection = std::unique_ptr<SqlCipherConnection>(new SqlCipherConnection(std::move(db)));
    if (!connection->isUsable()) {
        reportOpenFailure(path, "not a password table file: its tables are damaged");
        return nullptr;
    }
    if (!connection->reload(connection->dataVersion())) {
        reportOpenFailure(path, "its records cannot be read");
        return nullptr;
    }
    if (!execute(connection->db(), "COMMIT")) {
        reportOpenFailure(path, sqlite3_errmsg(connection->db()));
        return nullptr;
    }
    connection->current_ = 0;
    return connection;
}

bool SqlCipherConnection::first()
{
    const bool refreshed = refresh();
    current_ = 0;
    return refreshed;
}

void SqlCipherConnection::next()
{
    if (hasCurrent())
        ++current_;
}

int SqlCipherConnection::count()
{
    refresh();
    return static_cast<int>(records_.size());
}

FieldValue SqlCipherConnection::read(const Text &fieldName) const
{
    const std::optional<int> position = fieldPosition(fieldName);
    return hasCurrent() && position ? records_[current_].values[*position - 1] : FieldValue{};
}

bool SqlCipherConnection::append()
{
    sqlite3_int64 id = 0;
    const bool appended = change("cannot append a record", [&] {
        if (!step(insertRecord_.run(), "cannot append a record"))
            return false;
        id = sqlite3_last_insert_rowid(db());
        return step(fillRecord_.run(id), "cannot append a record");
    });
    if (appended) {
        records_.push_back({id, false, std::vector<FieldValue>(fieldPositions_.size())});
        current_ = records_.size() - 1;
    }
    return appended;
}

bool SqlCipherConnection::write(const Text &fieldName, const Text &value)
{
    const std::optional<int> position = fieldPosition(fieldName);
    if (!change("cannot write a field", [&] { return hasCurrent() && position && update(*position, value); }))
        return false;
    records_[current_].values[*position - 1] = {FieldType::Text, value};
    return true;
}

bool SqlCipherConnection::modify(const std::vector<std::optional<Text>> &valuesByPosition)
{
    const size_t given = std::min(valuesByPosition.size(), fieldPositions_.size());
    const bool modified = change("cannot modify a record", [&] {
        if (!hasCurrent())
            return false;
        for (size_t i = 0; i < given; ++i) {
            if (valuesByPosition[i] && !update(static_cast<int>(i + 1), *valuesByPosition[i]))
                return false;
        }
        return true;
    });
    for (size_t i = 0; modified && i < given; ++i) {
        if (valuesByPosition[i])
            records_[current_].values[i] = {FieldType::Text, *valuesByPosition[i]};
    }
    return modified;
}

bool SqlCipherConnection::markCurrent()
{
    const char *const what = "cannot mark a record deleted";
    const bool marked = change(what, [&] {
        // No change: another connection removed the record meanwhile.
        return hasCurrent() && step(mark_.run(records_[current_].id), what) && sqlite3_changes(db()) > 0;
    });
    if (marked)
        records_[current_].deleted = true;
    return marked;
}

bool SqlCipherConnection::purge()
{
    const char *const what = "cannot purge deleted records";
    if (!change(what, [&] { return step(purgeCells_.run(), what) && step(purgeRecords_.run(), what); }))
        return false;
    const std::optional<sqlite3_int64> currentId = hasCurrent() ? std::optional(records_[current_].id) : std::nullopt;
    std::erase_if(records_, [](const CachedRecord &record) { return record.deleted; });
    placeCurrentAt(currentId);
    return true;
}

bool SqlCipherConnection::beginUnit()
{
    if (unit_ != UnitState::None)
        return false;
    if (!begin_.run().complete()) {
        reportFailure(db(), "cannot begin a change");
        return false;
    }
    unit_ = UnitState::Running;
    currentAtUnitBegin_ = hasCurrent() ? std::optional(records_[current_].id) : std::nullopt;
    return true;
}

bool SqlCipherConnection::commitUnit()
{
    if (unit_ == UnitState::None)
        return false;
    if (unit_ == UnitState::Running && commit_.run().complete()) {
        unit_ = UnitState::None;
        return true;
    }
    if (unit_ == UnitState::Running)
        reportFailure(db(), "cannot commit a change");
    rollbackUnit();
    return false;
}

void SqlCipherConnection::rollbackUnit()
{
    if (unit_ == UnitState::None)
        return;
    // Fails harmlessly when SQLite has rolled the transaction back itself.
    rollback_.run().complete();
    unit_ = UnitState::None;
    // The copy of the records may hold changes the file no longer does.
    // Should the file not be read now, it holds nothing until the next pass
    // reads it again, rather than changes that never happened.
    if (!reload(dataVersion())) {
        records_.clear();
        seenVersion_.reset();
    }
    placeCurrentAt(currentAtUnitBegin_);
    // Another instance may have removed that record meanwhile (which may be
    // why the unit failed): then no record is current, so that a change
    // that follows cannot hit the record after it.
    if (hasCurrent() && records_[current_].id != currentAtUnitBegin_)
        current_ = records_.size();
}

SqlCipherConnection::SqlCipherConnection(Database db)
    : db_(std::move(db)),
      dataVersion_(db_.get(), "PRAGMA data_version"),
      readAll_(db_.get(), "SELECT r.id, r.deleted, c.field, c.value FROM records r"
                          " LEFT JOIN cells c ON c.record = r.id ORDER BY r.id, c.field"),
      update_(db_.get(), "UPDATE cells SET value = ?3 WHERE record = ?1 AND field = ?2"),
      insertRecord_(db_.get(), "INSERT INTO records(deleted) VALUES(0)"),
      fillRecord_(db_.get(), "INSERT INTO cells(record, field, value) SELECT ?1, position, X'' FROM fields"),
      mark_(db_.get(), "UPDATE records SET deleted = 1 WHERE id = ?1"),
      purgeCells_(db_.get(), "DELETE FROM cells WHERE record IN (SELECT id FROM records WHERE deleted <> 0)"),
      purgeRecords_(db_.get(), "DELETE FROM records WHERE deleted <> 0"),
      begin_(db_.get(), "BEGIN IMMEDIATE"),
      commit_(db_.get(), "COMMIT"),
      rollback_(db_.get(), "ROLLBACK")
{
    loadFields();
    // Removed entries are passwords: overwrite their bytes in the file.
    execute(db_.get(), "PRAGMA secure_delete = ON");
}

std::optional<std::string> SqlCipherConnection::whyNotOurTable(sqlite3 *db)
{
    // With a wrong password this first read fails: the file is not a
    // database under that key.
    SqlStatement applicationId(db, "PRAGMA application_id");
    if (!applicationId.isValid())
        return sqlite3_errmsg(db);
    auto row = applicationId.run();
    if (!row.nextRow())
        return sqlite3_errmsg(db);
    if (row.integer(0) != kApplicationId)
        return "not a password table file of this program";
    return std::nullopt;
}

void SqlCipherConnection::loadFields()
{
    SqlStatement fields(db_.get(), "SELECT position, name FROM fields ORDER BY position");
    if (!fields.isValid())
        return;
    auto row = fields.run();
    for (sqlite3_int64 expected = 1; row.nextRow(); ++expected) {
        if (row.integer(0) != expected) {
            fieldPositions_.clear();
            return;
        }
        fieldPositions_.emplace(row.bytes(1), static_cast<int>(expected));
    }
}

bool SqlCipherConnection::isUsable() const
{
    for (const SqlStatement *statement : {&dataVersion_, &readAll_, &update_, &insertRecord_, &fillRecord_, &mark_,
                                          &purgeCells_, &purgeRecords_, &begin_, &commit_, &rollback_}) {
        if (!statement->isValid())
            return false;
    }
    return !fieldPositions_.empty();
}

std::optional<int> SqlCipherConnection::fieldPosition(const Text &name) const
{
    auto found = fieldPositions_.find(name);
    return found == fieldPositions_.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<sqlite3_int64> SqlCipherConnection::dataVersion()
{
    auto row = dataVersion_.run();
    return row.nextRow() ? std::optional(row.integer(0)) : std::nullopt;
}

// Changes made through this connection keep the copy current; only
// another connection's changes (another instance of the program) make it
// read again. A file whose version cannot be read (another instance holds
// it past the wait) could not be read whole either: that is not tried.
bool SqlCipherConnection::refresh()
{
    const std::optional<sqlite3_int64> version = dataVersion();
    if (!version) {
        reportFailure(db(), "cannot read the records");
        return false;
    }
    return version == seenVersion_ || reload(version);
}

// The version is taken before the read, so that a change made during it is
// read again next time rather than missed, and kept only once the read
// succeeded, so that a failed one is tried again.
bool SqlCipherConnection::reload(std::optional<sqlite3_int64> version)
{
    const std::optional<sqlite3_int64> currentId = hasCurrent() ? std::optional(records_[current_].id) : std::nullopt;
    std::vector<CachedRecord> records;
    auto row = readAll_.run();
    while (row.nextRow()) {
        if (records.empty() || records.back().id != row.integer(0))
            records.push_back({row.integer(0), row.integer(1) != 0, std::vector<FieldValue>(fieldPositions_.size())});
        const sqlite3_int64 position = row.integer(2);
        if (position >= 1 && position <= static_cast<sqlite3_int64>(fieldPositions_.size()))
            records.back().values[static_cast<size_t>(position - 1)] = row.value(3);
    }
    if (!row.finished()) {
        reportFailure(db(), "cannot read the records");
        return false;
    }
    records_ = std::move(records);
    seenVersion_ = version;
    placeCurrentAt(currentId);
    return true;
}

// The record with that id, or the first after it, becomes current.
void SqlCipherConnection::placeCurrentAt(std::optional<sqlite3_int64> id)
{
    if (!id) {
        current_ = records_.size();
        return;
    }
    auto place = std::lower_bound(records_.begin(), records_.end(), *id,
                                  [](const CachedRecord &record, sqlite3_int64 wanted) { return record.id < wanted; });
    current_ = static_cast<size_t>(place - records_.begin());
}

// False also when another connection has removed the record meanwhile.
bool SqlCipherConnection::update(int position, const Text &value)
{
    if (!update_.run(records_[current_].id, position, value).complete()) {
        reportFailure(db(), "cannot write a field");
        return false;
    }
    return sqlite3_changes(db()) > 0;
}

} // namespace platform
