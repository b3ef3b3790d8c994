#include "EntryCipher.h"

#include <utility>

namespace passwords {

EntryCipher::EntryCipher(const platform::CipherService &service, Text entryKey)
    : service_(service),
      entryKey_(std::move(entryKey))
{}

Text EntryCipher::encryptEntryText(const Text &text, platform::CipherAlgorithm algorithm) const
{
    return service_.encryptData(text, entryKey_, algorithm);
}

Text EntryCipher::decryptEntryText(const ByteSet &storedValue, platform::CipherAlgorithm algorithm) const
{
    return service_.decryptData(storedValue, entryKey_, algorithm);
}

} // namespace passwords
