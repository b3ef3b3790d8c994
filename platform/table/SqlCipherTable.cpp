#include "SqlCipherTable.h"

#include "platform/GbkCodec.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Marks a file as one of ours, so that another application's SQLCipher
// database that happens to share the password is not taken for a table.
constexpr int kApplicationId = 0x564E5442;

// Far longer than any one change of another instance holds the lock, short
// enough that a file held for good still fails before the user wonders.
constexpr int kBusyTimeoutMs = 2000;

struct DatabaseCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// The engine's results are not tested by its callers, so a failure that
// leaves the file unchanged is at least told. SQLite's messages name no
// field contents.
void reportFailure(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "table file: %s: %s\n", what, sqlite3_errmsg(db));
}

// A prepared statement, prepared once per open table and reused.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr) != SQLITE_OK)
            handle_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(handle_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return handle_ != nullptr; }

    // One run with the values bound to ?1, ?2, ... in order. The run ends,
    // and the statement is reset, when the returned object goes away.
    class Run {
    public:
        explicit Run(Statement &statement) : statement_(statement) {}
        ~Run() { sqlite3_reset(statement_.handle_); }
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

        bool nextRow() { return (last_ = step()) == SQLITE_ROW; }
        bool complete() { return (last_ = step()) == SQLITE_DONE; }
        // After the rows: whether they all came, or an error cut them short.
        bool finished() const { return last_ == SQLITE_DONE; }
        sqlite3_int64 integer(int column) const { return sqlite3_column_int64(statement_.handle_, column); }
        ByteSet bytes(int column) const
        {
            const auto *data = static_cast<const char *>(sqlite3_column_blob(statement_.handle_, column));
            return data ? ByteSet(data, static_cast<size_t>(sqlite3_column_bytes(statement_.handle_, column))) : ByteSet();
        }
        FieldValue value(int column) const
        {
            switch (sqlite3_column_type(statement_.handle_, column)) {
            case SQLITE_INTEGER:
                return {FieldType::Integer, numberText(column)};
            case SQLITE_FLOAT:
                return {FieldType::Real, numberText(column)};
            default:
                return {FieldType::Text, bytes(column)};
            }
        }

    private:
        int step() { return sqlite3_step(statement_.handle_); }
        ByteSet numberText(int column) const
        {
            const auto *text = sqlite3_column_text(statement_.handle_, column);
            return text ? ByteSet(reinterpret_cast<const char *>(text)) : ByteSet();
        }
        Statement &statement_;
        int last_ = SQLITE_OK;
    };

    template <typename... Values>
    Run run(const Values &...values)
    {
        sqlite3_reset(handle_);
        sqlite3_clear_bindings(handle_);
        int index = 0;
        (bind(++index, values), ...);
        return Run(*this);
    }

private:
    void bind(int index, sqlite3_int64 value) { sqlite3_bind_int64(handle_, index, value); }
    void bind(int index, int value) { sqlite3_bind_int64(handle_, index, value); }
    // std::string's data() is never null, so the empty text binds as an
    // empty blob rather than as NULL.
    void bind(int index, const ByteSet &value)
    {
        sqlite3_bind_blob64(handle_, index, value.data(), value.size(), SQLITE_TRANSIENT);
    }

    sqlite3_stmt *handle_ = nullptr;
};

bool execute(sqlite3 *db, const std::string &sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens an existing file read-write under the password. Without
// SQLITE_OPEN_CREATE a missing file stays missing.
Database openDatabase(const Text &path, const Text &password)
{
    if (password.empty())
        return nullptr; // SQLCipher would take the file as unencrypted
    sqlite3 *raw = nullptr;
    const int opened = sqlite3_open_v2(gbk::toUtf8(path).c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK || sqlite3_key(db.get(), password.data(), static_cast<int>(password.size())) != SQLITE_OK)
        return nullptr;
    // Another instance of the program may hold the file's lock for the
    // moment of one change; waiting that out beats failing the user's.
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Keeps files made by this SQLCipher 3 readable once a newer SQLCipher,
    // with other defaults, is installed; SQLCipher 3 ignores the pragma.
    execute(db.get(), "PRAGMA cipher_compatibility = 3");
    return db;
}

const char *const kSchema = R"(
CREATE TABLE fields(position INTEGER PRIMARY KEY, name BLOB NOT NULL UNIQUE);
CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT, deleted INTEGER NOT NULL DEFAULT 0);
CREATE TABLE cells(record INTEGER NOT NULL, field INTEGER NOT NULL, value,
                   PRIMARY KEY(record, field)) WITHOUT ROWID;
)";

bool writeSchema(sqlite3 *db, const TextArray &fieldNames)
{
    if (!execute(db, "BEGIN IMMEDIATE"))
        return false;
    bool written = execute(db, kSchema)
        && execute(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
    Statement insertField(db, "INSERT INTO fields(position, name) VALUES(?1, ?2)");
    for (size_t i = 0; written && i < fieldNames.size(); ++i)
        written = insertField.isValid() && insertField.run(static_cast<int>(i + 1), fieldNames[i]).complete();
    return execute(db, written ? "COMMIT" : "ROLLBACK") && written;
}

} // namespace

// A record as the file held it when last read or written by this connection.
struct CachedRecord {
    sqlite3_int64 id = 0;
    bool deleted = false;
    // By field position, from 1 at index 0.
    std::vector<FieldValue> values;
};

// The open table. Every change goes to the file at once; reads come from a
// copy of the records that is read again whenever another connection has
// changed the file, checked at the start of each pass over the table. One
// SQLite statement costs a read transaction with its file locks, far too
// much to spend on each step of a walk or a search.
class SqlCipherTable::Connection {
public:
    // Nothing when the file does not open under the password or does not
    // hold a table of ours.
    static std::unique_ptr<Connection> open(const Text &path, const Text &password)
    {
        Database db = openDatabase(path, password);
        if (!db || !isOurTable(db.get()))
            return nullptr;
        auto connection = std::unique_ptr<Connection>(new Connection(std::move(db)));
        if (!connection->isUsable() || !connection->reload())
            return nullptr;
        connection->current_ = 0;
        return connection;
    }

    void first()
    {
        refresh();
        current_ = 0;
    }
    void next()
    {
        if (hasCurrent())
            ++current_;
    }
    bool hasCurrent() const { return current_ < records_.size(); }
    int position() const { return hasCurrent() ? static_cast<int>(current_) + 1 : 0; }
    int count()
    {
        refresh();
        return static_cast<int>(records_.size());
    }

    FieldValue read(const Text &fieldName) const
    {
        const std::optional<int> position = fieldPosition(fieldName);
        return hasCurrent() && position ? records_[current_].values[*position - 1] : FieldValue{};
    }

    bool append()
    {
        sqlite3_int64 id = 0;
        const bool appended = inTransaction("cannot append a record", [&] {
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

    bool write(const Text &fieldName, const Text &value)
    {
        const std::optional<int> position = fieldPosition(fieldName);
        if (!hasCurrent() || !position)
            return false;
        if (!update(*position, value))
            return false;
        records_[current_].values[*position - 1] = {FieldType::Text, value};
        return true;
    }

    bool modify(const std::vector<std::optional<Text>> &valuesByPosition)
    {
        if (!hasCurrent())
            return false;
        const size_t given = std::min(valuesByPosition.size(), fieldPositions_.size());
        const bool modified = inTransaction("cannot modify a record", [&] {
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

    bool markCurrent()
    {
        if (!hasCurrent())
            return false;
        if (!mark_.run(records_[current_].id).complete()) {
            reportFailure(db(), "cannot mark a record deleted");
            return false;
        }
        if (sqlite3_changes(db()) == 0)
            return false; // another connection removed it meanwhile
        records_[current_].deleted = true;
        return true;
    }

    bool purge()
    {
        const char *const what = "cannot purge deleted records";
        if (!inTransaction(what, [&] { return step(purgeCells_.run(), what) && step(purgeRecords_.run(), what); }))
            return false;
        const std::optional<sqlite3_int64> currentId = hasCurrent() ? std::optional(records_[current_].id) : std::nullopt;
        std::erase_if(records_, [](const CachedRecord &record) { return record.deleted; });
        placeCurrentAt(currentId);
        return true;
    }

private:
    explicit Connection(Database db)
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

    sqlite3 *db() const { return db_.get(); }

    static bool isOurTable(sqlite3 *db)
    {
        // With a wrong password this first read fails: the file is not a
        // database under that key.
        Statement applicationId(db, "PRAGMA application_id");
        if (!applicationId.isValid())
            return false;
        auto row = applicationId.run();
        return row.nextRow() && row.integer(0) == kApplicationId;
    }

    void loadFields()
    {
        Statement fields(db_.get(), "SELECT position, name FROM fields ORDER BY position");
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

    bool isUsable() const
    {
        for (const Statement *statement : {&dataVersion_, &readAll_, &update_, &insertRecord_, &fillRecord_, &mark_,
                                           &purgeCells_, &purgeRecords_, &begin_, &commit_, &rollback_}) {
            if (!statement->isValid())
                return false;
        }
        return !fieldPositions_.empty();
    }

    std::optional<int> fieldPosition(const Text &name) const
    {
        auto found = fieldPositions_.find(name);
        return found == fieldPositions_.end() ? std::nullopt : std::optional<int>(found->second);
    }

    std::optional<sqlite3_int64> dataVersion()
    {
        auto row = dataVersion_.run();
        return row.nextRow() ? std::optional(row.integer(0)) : std::nullopt;
    }

    // Changes made through this connection keep the copy current; only
    // another connection's changes (another instance of the program) make it
    // read again.
    void refresh()
    {
        if (dataVersion() != seenVersion_)
            reload();
    }

    bool reload()
    {
        const std::optional<sqlite3_int64> currentId = hasCurrent() ? std::optional(records_[current_].id) : std::nullopt;
        // Taken before the read, so that a change made during it is read
        // again next time rather than missed, and kept only once the read
        // succeeded, so that a failed one is tried again.
        const std::optional<sqlite3_int64> version = dataVersion();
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
    void placeCurrentAt(std::optional<sqlite3_int64> id)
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
    bool update(int position, const Text &value)
    {
        if (!update_.run(records_[current_].id, position, value).complete()) {
            reportFailure(db(), "cannot write a field");
            return false;
        }
        return sqlite3_changes(db()) > 0;
    }

    // Runs the work as one transaction, so that a failure halfway leaves the
    // file as it was. The work reports its own SQLite failures: it may also
    // decline without one (a record another instance removed meanwhile).
    template <typename Work>
    bool inTransaction(const char *what, Work &&work)
    {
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

    // One statement run as a step of a transaction's work.
    bool step(Statement::Run run, const char *what)
    {
        if (run.complete())
            return true;
        reportFailure(db(), what);
        return false;
    }

    Database db_;
    std::map<Text, int> fieldPositions_;
    Statement dataVersion_, readAll_, update_, insertRecord_, fillRecord_, mark_, purgeCells_, purgeRecords_, begin_,
        commit_, rollback_;
    std::vector<CachedRecord> records_;
    size_t current_ = 0;
    std::optional<sqlite3_int64> seenVersion_;
};

SqlCipherTable::SqlCipherTable() = default;
SqlCipherTable::~SqlCipherTable() = default;

TableCreation SqlCipherTable::createTableFile(const Text &path, const Text &password,
                                              const TextArray &fieldNames)
{
    if (password.empty() || fieldNames.empty())
        return TableCreation::Failed;
    const std::string fileName = gbk::toUtf8(path);
    // O_EXCL makes "only when there is none" hold even against a file that
    // appears between a check and the creation. The entries are secrets, so
    // only the owner may read the file.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? TableCreation::AlreadyExists : TableCreation::Failed;
    ::close(fd);

    bool created = false;
    if (Database db = openDatabase(path, password))
        created = writeSchema(db.get(), fieldNames);
    if (!created)
        ::unlink(fileName.c_str());
    return created ? TableCreation::Created : TableCreation::Failed;
}

bool SqlCipherTable::openTable(const Text &path, const Text &password)
{
    connection_.reset();
    connection_ = Connection::open(path, password);
    return isOpen();
}

bool SqlCipherTable::isOpen() const { return connection_ != nullptr; }

int SqlCipherTable::recordCount() { return connection_ ? connection_->count() : 0; }

void SqlCipherTable::firstRecord()
{
    if (connection_)
        connection_->first();
}

void SqlCipherTable::nextRecord()
{
    if (connection_)
        connection_->next();
}

int SqlCipherTable::recordPosition() { return connection_ ? connection_->position() : 0; }

FieldValue SqlCipherTable::readField(const Text &fieldName)
{
    return connection_ ? connection_->read(fieldName) : FieldValue{};
}

bool SqlCipherTable::appendRecord()
{
    return connection_ && connection_->append();
}

bool SqlCipherTable::writeField(const Text &fieldName, const Text &value)
{
    return connection_ && connection_->write(fieldName, value);
}

bool SqlCipherTable::modifyRecord(const std::vector<std::optional<Text>> &valuesByPosition)
{
    return connection_ && connection_->modify(valuesByPosition);
}

bool SqlCipherTable::findRecord(const RecordCondition &condition)
{
    while (connection_ && connection_->hasCurrent()) {
        switch (condition()) {
        case RecordVerdict::Match:
            return true;
        case RecordVerdict::Abandon:
            return false;
        case RecordVerdict::NoMatch:
            connection_->next();
            break;
        }
    }
    return false;
}

bool SqlCipherTable::deleteRecord()
{
    return connection_ && connection_->markCurrent();
}

bool SqlCipherTable::purgeDeletedRecords()
{
    return connection_ && connection_->purge();
}

} // namespace platform
