#pragma once

#include "platform/CipherService.h"
#include "platform/Text.h"

#include <optional>

namespace passwords {

// One stored password, in plain text as the list shows it.
struct PasswordEntry {
    Text account;
    Text password;
    Text purpose;
    // "DES" or "RC4"; any other text names no algorithm.
    Text method;

    bool operator==(const PasswordEntry &) const = default;
};

// The table's fields, numbered by their position in the table.
enum class EntryField {
    Account = 1,
    Password = 2,
    Purpose = 3,
    Method = 4,
};

inline constexpr EntryField kFieldsInTableOrder[] = {EntryField::Account, EntryField::Password, EntryField::Purpose,
                                                     EntryField::Method};

const Text &fieldText(const PasswordEntry &entry, EntryField field);

// "账号", "密码", "用处" and "加密方式".
const Text &fieldName(EntryField field);
// All four names, in table order: what a new table file is made with.
TextArray entryFieldNames();

// The whole text, byte for byte: "des" or "DES " name no algorithm.
std::optional<platform::CipherAlgorithm> algorithmOfMethod(const Text &method);

} // namespace passwords
