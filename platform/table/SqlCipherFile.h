#pragma once

#include "platform/Text.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace platform {

// Marks a file as one of ours, so that another application's SQLCipher
// database that happens to share the password is not taken for a table.
inline constexpr int kApplicationId = 0x564E5442;

struct DatabaseCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// The engine's results are not tested by its callers, so a failure that
// leaves the file unchanged is at least told. SQLite's messages name no
// field contents.
void reportFailure(sqlite3 *db, const char *what);
// Why a table file did not open; the reason never holds the password.
void reportOpenFailure(const Text &path, const char *reason);

bool execute(sqlite3 *db, const std::string &sql);

// Opens an existing file read-write under the password, and reports a
// failure. Without SQLITE_OPEN_CREATE a missing file stays missing. Nothing
// is read yet: that is when a wrong password shows.
Database openDatabase(const Text &path, const Text &password);

// The tables of a new, empty table file with the given fields in order.
bool writeSchema(sqlite3 *db, const TextArray &fieldNames);

} // namespace platform
