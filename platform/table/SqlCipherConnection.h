#pragma once

#include "SqlCipherFile.h"
#include "SqlStatement.h"
#include "platform/TableFile.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A record as the file held it when last read or written by this connection.
struct CachedRecord {
    sqlite3_int64 id = 0;
    bool deleted = false;
    // By field position, from 1 at index 0.
    std::vector<FieldValue> values;
};

// An open table file. Every change goes to the file at once; reads come from
// a copy of the records that is read again whenever another connection has
// changed the file, checked at the start of each pass over the table. One
// SQLite statement costs a read transaction with its file locks, far too
// much to spend on each step of a walk or a search.
class SqlCipherConnection {
public:
    // Nothing when the file does not open under the password or does not
    // hold a table of ours.
    static std::unique_ptr<SqlCipherConnection> open(const Text &path, const Text &password);

    // The first record becomes current. False when the file could not be
    // read to see whether another connection changed it (another instance
    // holds it past the wait): the copy is then the one read before.
    bool first();
    void next();
    bool hasCurrent() const { return current_ < records_.size(); }
    int position() const { return hasCurrent() ? static_cast<int>(current_) + 1 : 0; }
    int count();
    // Opened on a file this process could not write.
    bool isReadOnly() const { return sqlite3_db_readonly(db(), "main") == 1; }

    FieldValue read(const Text &fieldName) const;

    bool append();
    bool write(const Text &fieldName, const Text &value);
    bool modify(const std::vector<std::optional<Text>> &valuesByPosition);
    bool markCurrent();
    bool purge();

    bool beginUnit();
    bool commitUnit();
    void rollbackUnit();

private:
    explicit SqlCipherConnection(Database db);

    sqlite3 *db() const { return db_.get(); }
    // Why the file is not a table of ours, or nothing when it is one.
    static std::optional<std::string> whyNotOurTable(sqlite3 *db);
    void loadFields();
    bool isUsable() const;
    std::optional<int> fieldPosition(const Text &name) const;
    std::optional<sqlite3_int64> dataVersion();
    // Reads the records again when another connection has changed the file.
    bool refresh();
    // Reads the records; the version is the file's data version read before.
    bool reload(std::optional<sqlite3_int64> version);
    void placeCurrentAt(std::optional<sqlite3_int64> id);
    bool update(int position, const Text &value);
    // Runs the work of one change so that a failure halfway leaves the file
    // as it was: as a transaction of its own, or within the running unit,
    // which a failure then dooms. The work reports its own SQLite failures:
    // it may also decline without one (a record another instance removed
    // meanwhile).
    template <typename Work>
    bool change(const char *what, Work &&work);
    // One statement run as a step of a transaction's work.
    bool step(SqlStatement::Run run, const char *what);

    Database db_;
    std::map<Text, int> fieldPositions_;
    SqlStatement dataVersion_, readAll_, update_, insertRecord_, fillRecord_, mark_, purgeCells_, purgeRecords_, begin_,
        commit_, rollback_;
    std::vector<CachedRecord> records_;
    size_t current_ = 0;
    std::optional<sqlite3_int64> seenVersion_;

    enum class UnitState { None, Running, Doomed };
    UnitState unit_ = UnitState::None;
    // The record current at the unit's beginning, current again after a
    // rollback.
    std::optional<sqlite3_int64> currentAtUnitBegin_;
};

} // namespace platform
