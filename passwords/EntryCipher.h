#pragma once

#include "platform/CipherService.h"
#include "platform/Text.h"

#include <memory>

namespace passwords {

// The field rule: how the account, password and purpose of an entry are kept
// in the table. A stored form is the ciphertext of the text's bytes under the
// entry key, taken whole as a text (zero bytes included).
//
// Stored forms are deterministic, so an account is found by comparing stored
// forms; entries stored under another key decrypt to other bytes and are
// never found.
class EntryCipher {
public:
    EntryCipher(const platform::CipherService &service, Text entryKey);

    Text encryptEntryText(const Text &text, platform::CipherAlgorithm algorithm) const;
    Text decryptEntryText(const ByteSet &storedValue, platform::CipherAlgorithm algorithm) const;

private:
    // Prepared once: every field of a walk is encrypted or decrypted under
    // it. Shared by copies, which may run on other threads.
    std::shared_ptr<const platform::CipherKey> key_;
};

} // namespace passwords
