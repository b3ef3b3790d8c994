#pragma once

#include "platform/CipherService.h"

#include <memory>
#include <mutex>
#include <string>

namespace platform {

// DES and RC4 from OpenSSL's libcrypto, in a library context of our own that
// loads the legacy provider (both ciphers live there since OpenSSL 3).
//
// Conventions, fixed because stored entries depend on them byte for byte:
// - Key material: SHA-256 of the key text's GBK bytes (any length, the empty
//   key text included). Bytes 0-7 are the DES key, bytes 8-15 the DES IV and
//   bytes 16-31 the 128-bit RC4 key.
// - DES: CBC mode with that fixed IV and PKCS#7 padding, so the empty byte set
//   encrypts to one block of padding and every plain text length survives.
//   The IV is fixed on purpose: entries must encrypt the same way every time.
// - RC4: the plain stream cipher; the ciphertext is as long as the plain text.
// - Decrypting DES bytes whose padding is not valid (another key, altered
//   bytes) gives the decrypted blocks with nothing removed; an incomplete
//   last block is dropped, since it cannot be decrypted.
//
// The same results come from the command line tool, for example
//   openssl enc -des-cbc -K <bytes 0-7> -iv <bytes 8-15> -provider legacy -provider default
//   openssl enc -rc4 -K <bytes 16-31> -provider legacy -provider default
//
// A prepared key holds the key material and, for reuse, DES contexts that
// keep their key schedule and an RC4 context freshly keyed, which each run
// copies: one set of them for each thread that runs the cipher at the same
// moment. For each field only the DES IV is set again.
//
// OpenSSL's providers are loaded at the first key prepared, not before: the
// program needs them only once the password keeper opens. prepareKey throws
// std::runtime_error when the providers or the ciphers are not available;
// there is no useful way to run the password keeper without them. The service
// and its keys are safe to use from several threads at once; a key may
// outlive the service.
class OpenSslCipherService final : public CipherService {
public:
    OpenSslCipherService();
    ~OpenSslCipherService() override;
    OpenSslCipherService(const OpenSslCipherService &) = delete;
    OpenSslCipherService &operator=(const OpenSslCipherService &) = delete;

    std::shared_ptr<const CipherKey> prepareKey(const Text &keyText) const override;

private:
    struct Library;
    class Key;
    mutable std::once_flag loaded_;
    mutable std::shared_ptr<const Library> library_;
    mutable std::string loadFailure_;
};

} // namespace platform
