#pragma once

#include "PasswordEntry.h"
#include "platform/CipherService.h"
#include "platform/GbkCodec.h"

#include <ostream>

// Readable test failure messages: texts are shown as UTF-8.
namespace platform {
inline void PrintTo(CipherAlgorithm algorithm, std::ostream *out)
{
    *out << (algorithm == CipherAlgorithm::Des ? "DES" : "RC4");
}
} // namespace platform

namespace passwords {
inline void PrintTo(const PasswordEntry &entry, std::ostream *out)
{
    *out << "{" << gbk::toUtf8(entry.account) << ", " << gbk::toUtf8(entry.password) << ", "
         << gbk::toUtf8(entry.purpose) << ", " << gbk::toUtf8(entry.method) << "}";
}
} // namespace passwords
