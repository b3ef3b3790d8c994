#pragma once

#include "CipherKey.h"
#include "Text.h"

#include <memory>

namespace platform {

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

    // For many runs under one key text: what the key text gives is derived
    // once, not again for every run.
    virtual std::shared_ptr<const CipherKey> prepareKey(const Text &keyText) const = 0;

    // One run under a key text.
    ByteSet encryptData(const ByteSet &plain, const Text &keyText, CipherAlgorithm algorithm) const
    {
        return prepareKey(keyText)->encrypt(plain, algorithm);
    }
    ByteSet decryptData(const ByteSet &cipher, const Text &keyText, CipherAlgorithm algorithm) const
    {
        return prepareKey(keyText)->decrypt(cipher, algorithm);
    }
};

} // namespace platform
