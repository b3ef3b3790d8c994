#pragma once

#include "Text.h"

namespace platform {

// The numbers are the ones the entry table's method names stand for, so they
// must not change.
enum class CipherAlgorithm : int {
    Des = 1,
    Rc4 = 2,
};

// A key text made ready for use by a cipher service: what the key text
// gives is derived once, and what a run of the cipher needs is kept for the
// next run. Encrypts and decrypts exactly as the service does under that
// key text. Safe to use from several threads at once.
class CipherKey {
public:
    virtual ~CipherKey() = default;

    virtual ByteSet encrypt(const ByteSet &plain, CipherAlgorithm algorithm) const = 0;
    virtual ByteSet decrypt(const ByteSet &cipher, CipherAlgorithm algorithm) const = 0;
};

} // namespace platform
