#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <variant>

namespace testing_support {

// Puts values into a table file the way another program could: straight
// through SQLCipher, past the engine, which itself only ever stores texts.
using ForeignValue = std::variant<std::int64_t, double, std::nullptr_t>;
void storeForeignValue(const Text &path, const Text &password, int recordPosition, int fieldPosition,
                       const ForeignValue &value);

// An SQLCipher database under the password that is not a table file.
void makeForeignDatabase(const Text &path, const Text &password);

} // namespace testing_support
