#include "OpenSslCipherService.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr size_t kDesBlock = 8;

[[noreturn]] void fail(const std::string &what)
{
    std::string detail;
    if (unsigned long code = ERR_get_error(); code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        detail = std::string(": ") + buffer;
    }
    ERR_clear_error();
    throw std::runtime_error("cipher service: " + what + detail);
}

// SHA-256 of the key text, split into the key and IV of each algorithm.
struct KeyMaterial {
    std::array<unsigned char, 32> digest{};
    const unsigned char *desKey() const { return digest.data(); }
    const unsigned char *desIv() const { return digest.data() + 8; }
    const unsigned char *rc4Key() const { return digest.data() + 16; }
};

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char *bytesOf(const ByteSet &bytes) { return reinterpret_cast<const unsigned char *>(bytes.data()); }

// Runs one whole encryption or decryption on a context that is ready for
// it. The final step refuses only input whose padding OpenSSL checks, and no
// decryption here asks it to, so a refusal is a failure of the library like
// any other.
ByteSet run(EVP_CIPHER_CTX *context, const ByteSet &input)
{
    ByteSet output(input.size() + kDesBlock, '\0');
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context, out, &written, bytesOf(input), static_cast<int>(input.size())) != 1)
        fail("cannot run the cipher");
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context, out + written, &finalWritten) != 1)
        fail("cannot finish the cipher");
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

// DES in CBC mode starts each run from the IV; the key schedule stays.
ByteSet runDes(EVP_CIPHER_CTX *context, const unsigned char *iv, const ByteSet &input)
{
    if (EVP_CipherInit_ex2(context, nullptr, nullptr, iv, -1, nullptr) != 1)
        fail("cannot set up the cipher");
    return run(context, input);
}

// The cipher alone on input its mode takes whole, without the bookkeeping
// of a run: RC4 on any bytes, DES in CBC mode on whole blocks.
void cipherOnly(EVP_CIPHER_CTX *context, unsigned char *out, const unsigned char *in, size_t length)
{
    if (length > 0 && EVP_Cipher(context, out, in, static_cast<unsigned int>(length)) < 0)
        fail("cannot run the cipher");
}

// RC4's state moves on with every byte: each run starts from a copy of the
// freshly keyed state, which costs far less than the key schedule.
ByteSet runRc4(EVP_CIPHER_CTX *context, const EVP_CIPHER_CTX *keyed, const ByteSet &input)
{
    if (EVP_CIPHER_CTX_copy(context, keyed) != 1)
        fail("cannot set up the cipher");
    ByteSet output(input.size(), '\0');
    cipherOnly(context, reinterpret_cast<unsigned char *>(output.data()), bytesOf(input), input.size());
    return output;
}

// DES-CBC decryption of the whole blocks, padding left to the caller: the
// context keeps its key schedule, and only the IV is set again for a run.
ByteSet decryptDesBlocks(EVP_CIPHER_CTX *cbc, const unsigned char *iv, const ByteSet &cipher)
{
    if (EVP_CipherInit_ex2(cbc, nullptr, nullptr, iv, -1, nullptr) != 1)
        fail("cannot set up the cipher");
    const size_t length = cipher.size() - cipher.size() % kDesBlock;
    ByteSet plain(length, '\0');
    cipherOnly(cbc, reinterpret_cast<unsigned char *>(plain.data()), bytesOf(cipher), length);
    return plain;
}

CipherContext emptyContext()
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        fail("cannot make a cipher context");
    return context;
}

// The padding setting stays with the context through every later run.
CipherContext keyedContext(const EVP_CIPHER *cipher, const unsigned char *key, const unsigned char *iv, bool encrypt,
                           bool padding)
{
    CipherContext context = emptyContext();
    if (EVP_CipherInit_ex2(context.get(), cipher, key, iv, encrypt ? 1 : 0, nullptr) != 1)
        fail("cannot set up the cipher");
    EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0);
    return context;
}

// PKCS#7: the last byte says how many bytes of padding there are, each of them
// holding that same count.
bool stripValidPadding(ByteSet &plain)
{
    if (plain.empty())
        return false;
    const size_t count = static_cast<unsigned char>(plain.back());
    if (count == 0 || count > kDesBlock || count > plain.size())
        return false;
    for (size_t i = plain.size() - count; i < plain.size(); ++i) {
        if (static_cast<unsigned char>(plain[i]) != count)
            return false;
    }
    plain.resize(plain.size() - count);
    return true;
}

template <auto release>
struct Releaser {
    template <typename T>
    void operator()(T *object) const
    {
        release(object);
    }
};

void unloadProvider(OSSL_PROVIDER *provider) { OSSL_PROVIDER_unload(provider); }

} // namespace

struct OpenSslCipherService::Library {
    // Declared in the order of loading, so that they are released in reverse.
    std::unique_ptr<OSSL_LIB_CTX, Releaser<OSSL_LIB_CTX_free>> context;
    std::unique_ptr<OSSL_PROVIDER, Releaser<unloadProvider>> legacyProvider;
    std::unique_ptr<OSSL_PROVIDER, Releaser<unloadProvider>> defaultProvider;
    std::unique_ptr<EVP_CIPHER, Releaser<EVP_CIPHER_free>> des;
    std::unique_ptr<EVP_CIPHER, Releaser<EVP_CIPHER_free>> rc4;
    std::unique_ptr<EVP_MD, Releaser<EVP_MD_free>> sha256;

    Library()
    {
        context.reset(OSSL_LIB_CTX_new());
        if (!context)
            fail("cannot make an OpenSSL library context");
        legacyProvider.reset(OSSL_PROVIDER_load(context.get(), "legacy"));
        if (!legacyProvider)
            fail("cannot load OpenSSL's legacy provider, which holds DES and RC4");
        defaultProvider.reset(OSSL_PROVIDER_load(context.get(), "default"));
        if (!defaultProvider)
            fail("cannot load OpenSSL's default provider");
        des.reset(EVP_CIPHER_fetch(context.get(), "DES-CBC", nullptr));
        rc4.reset(EVP_CIPHER_fetch(context.get(), "RC4", nullptr));
        sha256.reset(EVP_MD_fetch(context.get(), "SHA256", nullptr));
        if (!des || !rc4 || !sha256)
            fail("cannot fetch DES-CBC, RC4 or SHA-256");
    }

    KeyMaterial keyMaterial(const Text &keyText) const
    {
        KeyMaterial material;
        unsigned int length = 0;
        if (EVP_Digest(keyText.data(), keyText.size(), material.digest.data(), &length, sha256.get(), nullptr) != 1
            || length != material.digest.size())
            fail("cannot hash the key text");
        return material;
    }
};

namespace {

// The contexts that one run of the cipher uses, taken by one thread at a
// time.
struct Contexts {
    CipherContext desEncrypt;
    CipherContext desDecrypt;
    CipherContext rc4Keyed;
    CipherContext rc4;
};

} // namespace

class OpenSslCipherService::Key final : public CipherKey {
public:
    Key(std::shared_ptr<const Library> library, const Text &keyText)
        : library_(std::move(library)),
          material_(library_->keyMaterial(keyText))
    {}

    ByteSet encrypt(const ByteSet &plain, CipherAlgorithm algorithm) const override
    {
        Lease contexts(*this);
        if (algorithm == CipherAlgorithm::Des)
            return runDes(contexts->desEncrypt.get(), material_.desIv(), plain);
        return runRc4(contexts->rc4.get(), contexts->rc4Keyed.get(), plain);
    }

    ByteSet decrypt(const ByteSet &cipher, CipherAlgorithm algorithm) const override
    {
        Lease contexts(*this);
        // RC4 decrypts by encrypting again.
        if (algorithm == CipherAlgorithm::Rc4)
            return runRc4(contexts->rc4.get(), contexts->rc4Keyed.get(), cipher);

        // Padding is checked here rather than by OpenSSL so that bytes from
        // another key still decrypt to something instead of to nothing. An
        // incomplete last block is dropped for the same reason.
        ByteSet plain = decryptDesBlocks(contexts->desDecrypt.get(), material_.desIv(), cipher);
        stripValidPadding(plain);
        return plain;
    }

private:
    // A set of contexts taken from the idle ones, or made when none is idle,
    // and given back afterwards.
    class Lease {
    public:
        explicit Lease(const Key &key) : key_(key)
        {
            {
                const std::lock_guard<std::mutex> hold(key_.idleLock_);
                if (!key_.idle_.empty()) {
                    contexts_ = std::move(key_.idle_.back());
                    key_.idle_.pop_back();
                }
            }
            if (!contexts_)
                contexts_ = key_.makeContexts();
        }
        ~Lease()
        {
            const std::lock_guard<std::mutex> hold(key_.idleLock_);
            key_.idle_.push_back(std::move(contexts_));
        }
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

        Contexts *operator->() const { return contexts_.get(); }

    private:
        const Key &key_;
        std::unique_ptr<Contexts> contexts_;
    };

    std::unique_ptr<Contexts> makeContexts() const
    {
        // DES pads when it encrypts; the padding of decrypted bytes is
        // checked here (see decrypt).
        const EVP_CIPHER *des = library_->des.get();
        return std::make_unique<Contexts>(
            Contexts{keyedContext(des, material_.desKey(), material_.desIv(), true, true),
                     keyedContext(des, material_.desKey(), material_.desIv(), false, false),
                     keyedContext(library_->rc4.get(), material_.rc4Key(), nullptr, true, false), emptyContext()});
    }

    const std::shared_ptr<const Library> library_;
    const KeyMaterial material_;
    mutable std::mutex idleLock_;
    mutable std::vector<std::unique_ptr<Contexts>> idle_;
};

OpenSslCipherService::OpenSslCipherService() = default;

OpenSslCipherService::~OpenSslCipherService() = default;

std::shared_ptr<const CipherKey> OpenSslCipherService::prepareKey(const Text &keyText) const
{
    std::call_once(loaded_, [this] {
        try {
            library_ = std::make_shared<const Library>();
        } catch (const std::runtime_error &error) {
            loadFailure_ = error.what();
        }
    });
    if (!library_)
        throw std::runtime_error(loadFailure_);
    return std::make_shared<const Key>(library_, keyText);
}

} // namespace platform
