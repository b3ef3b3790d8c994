/*
 * Gives tests raw SQLCipher access to table files, outside SqlCipherTable. Tests use it to store
 * values of other types, to create a keyed database without the table layout, and to hold a
 * transaction lock. RawDatabase opens a file, keys it with the password and sets a busy timeout.
 * It throws std::runtime_error carrying SQLite's message when any step fails. The SQL relies on
 * the tables records, cells and fields as used here.
 */
#include "TableFileTampering.h"

#include "platform/GbkCodec.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace testing_support {

class RawDatabase {
public:
    RawDatabase(const Text &path, const Text &password, int flags)
    {
        if (sqlite3_open_v2(gbk::toUtf8(path).c_str(), &db_, flags, nullptr) != SQLITE_OK
            || sqlite3_key(db_, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
            fail();
        // Like the program's own connections, so that a test's two
        // connections take turns instead of failing on each other's locks.
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDatabase() { sqlite3_close_v2(db_); }

    void execute(const char *sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail();
        return statement;
    }

    // The message comes from sqlite3_errmsg on this handle, so it describes the last call that
    // failed on it.
    [[noreturn]] void fail() { throw std::runtime_error(std::string("raw SQLCipher access: ") + sqlite3_errmsg(db_)); }

private:
    sqlite3 *db_ = nullptr;
};

void storeForeignValue(const Text &path, const Text &password, int recordPosition, int fieldPosition,
                       const ForeignValue &value)
{
    RawDatabase db(path, password, SQLITE_OPEN_READWRITE);
    // OFFSET ?1 - 1 turns the 1-based record position into an offset over records ordered by id:
    // position 1 gives offset 0, the first record.
    sqlite3_stmt *statement = db.prepare("UPDATE cells SET value = ?3 WHERE field = ?2 AND record = "
                                         "(SELECT id FROM records ORDER BY id LIMIT 1 OFFSET ?1 - 1)");
    sqlite3_bind_int(statement, 1, recordPosition);
    sqlite3_bind_int(statement, 2, fieldPosition);
    if (const auto *integer = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(statement, 3, *integer);
    else if (const auto *real = std::get_if<double>(&value))
        sqlite3_bind_double(statement, 3, *real);
    else
        sqlite3_bind_null(statement, 3);
    // A single step is enough for an UPDATE, and anything other than SQLITE_DONE is reported as a
    // failure.
    const int stepped = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (stepped != SQLITE_DONE)
        db.fail();
}

void makeForeignDatabase(const Text &path, const Text &password)
{
    RawDatabase db(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.execute("CREATE TABLE notes(body TEXT)");
}

// The transaction begins in the constructor, so the lock is held for as long as the object lives.
HeldTableLock::HeldTableLock(const Text &path, const Text &password, const char *beginStatement)
    : db_(std::make_unique<RawDatabase>(path, password, SQLITE_OPEN_READWRITE))
{
    db_->execute(beginStatement);
}

HeldTableLock::~HeldTableLock()
{
    // A lock that was not committed is rolled back. A destructor must not throw, so a failing
    // ROLLBACK is swallowed.
    if (!committed_) {
        try {
            db_->execute("ROLLBACK");
        } catch (const std::exception &) {
            // The connection closes anyway, which ends the transaction.
        }
    }
}

void HeldTableLock::appendRecord()
{
    db_->execute("INSERT INTO records(deleted) VALUES(0)");
    // Adds one empty blob cell for each row in fields, all tied to the record just inserted
    // through last_insert_rowid.
    db_->execute("INSERT INTO cells(record, field, value) SELECT last_insert_rowid(), position, X'' FROM fields");
}

void HeldTableLock::commit()
{
    db_->execute("COMMIT");
    committed_ = true;
}

} // namespace testing_support
