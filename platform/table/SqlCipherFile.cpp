#include "SqlCipherFile.h"

#include "SqlStatement.h"
#include "platform/GbkCodec.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace platform {
namespace {

// Far longer than any one change of another instance holds the lock, even
// with several instances queueing for it on a busy disk, short enough that a
// file held for good still fails before the user gives up on the program.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockTryEvery = std::chrono::milliseconds(1);

// SQLite's own busy timeout sleeps longer and longer between tries, up to
// 100 ms, so a connection that has waited a while loses every free moment to
// connections that have just begun to wait: while several instances keep
// changing the file, an open waited out its limit. Short, even tries give
// every waiting connection the same chance.
int waitForLock(void *, int tries)
{
    // A connection is used by one thread at a time, which waits for one lock
    // at a time.
    thread_local std::chrono::steady_clock::time_point waitingSince;
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        waitingSince = now;
    if (now - waitingSince >= kLockWait)
        return 0;
    std::this_thread::sleep_for(kLockTryEvery);
    return 1;
}

} // namespace

void reportFailure(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "table file: %s: %s\n", what, sqlite3_errmsg(db));
}

void reportOpenFailure(const Text &path, const char *reason)
{
    std::fprintf(stderr, "table file: cannot open %s: %s\n", gbk::toUtf8(path).c_str(), reason);
}

bool execute(sqlite3 *db, const std::string &sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens an existing file read-write under the password. Without
// SQLITE_OPEN_CREATE a missing file stays missing.
Database openDatabase(const Text &path, const Text &password)
{
    if (password.empty()) {
        // SQLCipher would take the file as unencrypted.
        reportOpenFailure(path, "no password given");
        return nullptr;
    }
    sqlite3 *raw = nullptr;
    const int opened = sqlite3_open_v2(gbk::toUtf8(path).c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK || sqlite3_key(db.get(), password.data(), static_cast<int>(password.size())) != SQLITE_OK) {
        reportOpenFailure(path, raw ? sqlite3_errmsg(raw) : "out of memory");
        return nullptr;
    }
    // Another instance of the program may hold the file's lock for the
    // moment of one change; waiting that out beats failing the user's.
    sqlite3_busy_handler(db.get(), waitForLock, nullptr);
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
    bool written = execute(db, kSchema) && execute(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
    SqlStatement insertField(db, "INSERT INTO fields(position, name) VALUES(?1, ?2)");
    for (size_t i = 0; written && i < fieldNames.size(); ++i)
        written = insertField.isValid() && insertField.run(static_cast<int>(i + 1), fieldNames[i]).complete();
    return execute(db, written ? "COMMIT" : "ROLLBACK") && written;
}

} // namespace platform
