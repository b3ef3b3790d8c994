#pragma once

#include "platform/CipherService.h"

#include <memory>

namespace fake {

// A cipher as plain to read as the tests need and with the properties the
// program relies on: deterministic, undone by decryption (the empty text
// included), different under DES and RC4 and under another key. The first
// byte names the algorithm; the rest is the text mixed with the key.
class Cipher : public platform::CipherService {
public:
    std::shared_ptr<const platform::CipherKey> prepareKey(const Text &keyText) const override
    {
        return std::make_shared<Key>(keyText);
    }

private:
    class Key : public platform::CipherKey {
    public:
        explicit Key(Text keyText) : keyText_(std::move(keyText)) {}

        ByteSet encrypt(const ByteSet &plain, platform::CipherAlgorithm algorithm) const override
        {
            return (algorithm == platform::CipherAlgorithm::Des ? "D" : "R") + mixed(plain);
        }

        ByteSet decrypt(const ByteSet &cipher, platform::CipherAlgorithm) const override
        {
            return cipher.empty() ? ByteSet() : mixed(cipher.substr(1));
        }

    private:
        ByteSet mixed(const ByteSet &bytes) const
        {
            ByteSet result = bytes;
            for (size_t i = 0; i < result.size(); ++i) {
                const char key = keyText_.empty() ? '\0' : keyText_[i % keyText_.size()];
                result[i] = static_cast<char>(result[i] ^ key ^ static_cast<char>(i * 7));
            }
            return result;
        }

        Text keyText_;
    };
};

} // namespace fake
