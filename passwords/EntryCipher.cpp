/*
 * Prepares the entry key once through the cipher service, then encrypts or decrypts each entry
 * text under it with whatever algorithm the call names.
 */
#include "EntryCipher.h"

namespace passwords {

EntryCipher::EntryCipher(const platform::CipherService &service, Text entryKey) : key_(service.prepareKey(entryKey)) {}

Text EntryCipher::encryptEntryText(const Text &text, platform::CipherAlgorithm algorithm) const
{
    return key_->encrypt(text, algorithm);
}

Text EntryCipher::decryptEntryText(const ByteSet &storedValue, platform::CipherAlgorithm algorithm) const
{
    return key_->decrypt(storedValue, algorithm);
}

} // namespace passwords
