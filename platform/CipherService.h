#pragma once

#include "platform/Text.h"

namespace platform {

// The numbers are the ones the entry table's method names stand for, so they
// must not change.
enum class CipherAlgorithm : int {
    Des = 1,
    Rc4 = 2,
};

// Symmetric encryption of byte sets under a key text.
//
// Every implementation must be deterministic (the same bytes, key text and
// algorithm always give the same ciphertext) and decryptData must undo
// encryptData for every byte set, the empty one included: stored entries are
// found by comparing ciphertexts, never by decrypting them.
//
// decryptData never fails. Bytes that were not made by encryptData under the
// same key and algorithm decrypt to other bytes, which the caller shows as
// they come.
class CipherService {
public:
    virtual ~CipherService() = default;

    virtual ByteSet encryptData(const ByteSet &plain, const Text &keyText, CipherAlgorithm algorithm) const = 0;
    virtual ByteSet decryptData(const ByteSet &cipher, const Text &keyText, CipherAlgorithm algorithm) const = 0;
};

} // namespace platform
