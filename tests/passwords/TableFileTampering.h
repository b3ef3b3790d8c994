#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace testing_support {

// Puts values into a table file the way another program could: straight
// through SQLCipher, past the engine, which itself only ever stores texts.
using ForeignValue = std::variant<std::int64_t, double, std::nullptr_t>;
void storeForeignValue(const Text &path, const Text &password, int recordPosition, int fieldPosition,
                       const ForeignValue &value);

// An SQLCipher database under the password that is not a table file.
void makeForeignDatabase(const Text &path, const Text &password);

class RawDatabase;

// Another instance of the program in the middle of a change: a transaction
// begun on its own connection, holding the file's lock until committed.
class HeldTableLock {
public:
    // beginStatement is "BEGIN IMMEDIATE" (other writers wait) or
    // "BEGIN EXCLUSIVE" (readers wait too).
    HeldTableLock(const Text &path, const Text &password, const char *beginStatement);
    ~HeldTableLock();
    HeldTableLock(const HeldTableLock &) = delete;
    HeldTableLock &operator=(const HeldTableLock &) = delete;

    // A blank record appended inside the transaction.
    void appendRecord();
    void commit();

private:
    std::unique_ptr<RawDatabase> db_;
    bool committed_ = false;
};

} // namespace testing_support
