/*
 * Maps the table's numbered fields to their GBK names and to an entry's texts, and maps a method
 * text to a cipher algorithm. The four names are built once in a function-local static and shared
 * by every lookup.
 */
#include "PasswordEntry.h"

#include "platform/GbkCodec.h"

#include <array>

namespace passwords {
namespace {

// Made once: the walk asks for them several times per record.
const std::array<Text, 4> &fieldNames()
{
    static const std::array<Text, 4> names{gbkText("账号"), gbkText("密码"), gbkText("用处"), gbkText("加密方式")};
    return names;
}

} // namespace

// Fields are numbered from 1, so Account (1) reads index 0 and Method (4) reads index 3. The field
// must be one of the four.
const Text &fieldName(EntryField field) { return fieldNames()[static_cast<size_t>(field) - 1]; }

const Text &fieldText(const PasswordEntry &entry, EntryField field)
{
    switch (field) {
    case EntryField::Account: return entry.account;
    case EntryField::Password: return entry.password;
    case EntryField::Purpose: return entry.purpose;
    case EntryField::Method: break;
    }
    // Method leaves the switch here, and so does any value outside the four, so the switch needs
    // no default.
    return entry.method;
}

TextArray entryFieldNames() { return {fieldNames().begin(), fieldNames().end()}; }

std::optional<platform::CipherAlgorithm> algorithmOfMethod(const Text &method)
{
    if (method == "DES")
        return platform::CipherAlgorithm::Des;
    if (method == "RC4")
        return platform::CipherAlgorithm::Rc4;
    return std::nullopt;
}

} // namespace passwords
