/*
 * Tests OpenSslCipherService, the DES and RC4 encryption of entry texts. Known answers check both
 * directions against fixed bytes. Parameterised tests check round trips across lengths around the
 * 8-byte DES block, repeatability, sensitivity to every key byte, and wrong-key decryption.
 * Further tests check a prepared key shared by four threads, and that DES drops a trailing partial
 * block. All tests share one static service.
 */
#include "Printers.h"
#include "TestFolder.h"

#include "platform/GbkCodec.h"
#include "platform/cipher/OpenSslCipherService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::CipherAlgorithm;
using testing_support::fromHex;

const platform::OpenSslCipherService &service()
{
    // Built on first use and shared by every test; C++ makes that first construction thread-safe.
    static const platform::OpenSslCipherService instance;
    return instance;
}

// Key texts, and some plaintexts, are GBK bytes converted from the UTF-8 literals.
Text gbkKey(const char *utf8) { return gbk::fromUtf8(utf8); }

// Expected bytes made with the openssl command line tool, from the SHA-256
// of the key text's GBK bytes:
//   openssl enc -des-cbc -K <digest bytes 0-7> -iv <digest bytes 8-15> -provider legacy -provider default
//   openssl enc -rc4 -K <digest bytes 16-31> -provider legacy -provider default
struct KnownAnswer {
    const char *name;
    const char *keyUtf8;
    CipherAlgorithm algorithm;
    const char *plainHex;
    const char *cipherHex;
};

// gtest prints the case name instead of the struct's bytes.
void PrintTo(const KnownAnswer &test, std::ostream *out) { *out << test.name; }

// DES output is padded to whole 8-byte blocks: 14 plain bytes give 16, 0 give 8 and 8 give 16. RC4
// output is as long as its input.
const KnownAnswer kKnownAnswers[] = {
    // "我的账号 alice" in GBK
    {"DesGbkText", "晚风拂柳岸", CipherAlgorithm::Des, "ced2b5c4d5cbbac520616c696365",
     "d46eac75cc96e8e8961ad5f15b07515a"},
    {"DesEmptyTextIsOneBlockOfPadding", "晚风拂柳岸", CipherAlgorithm::Des, "", "1336ba61c6298a20"},
    {"DesWholeBlockGetsAPaddingBlock", "晚风拂柳岸", CipherAlgorithm::Des, "3132333435363738",
     "fa287cea9023e701993523b979820532"},
    {"DesUnderTheEmptyKeyText", "", CipherAlgorithm::Des, "687474703a2f2f6578616d706c652e6f7267",
     "4e8eadd397a19fa1ae99c443163db60c03b04111864c4a89"},
    {"Rc4GbkText", "晚风拂柳岸", CipherAlgorithm::Rc4, "ced2b5c4d5cbbac520616c696365", "f8469ff69d5ed437bd8afbda7815"},
    {"Rc4EmptyText", "晚风拂柳岸", CipherAlgorithm::Rc4, "", ""},
    {"Rc4ZeroByte", "abc", CipherAlgorithm::Rc4, "610062", "d471b8"},
};

class CipherKnownAnswerTest : public testing::TestWithParam<KnownAnswer> {};

TEST_P(CipherKnownAnswerTest, matchesTheOpensslTool)
{
    const KnownAnswer &answer = GetParam();
    const ByteSet plain = fromHex(answer.plainHex);
    const ByteSet cipher = fromHex(answer.cipherHex);
    EXPECT_EQ(service().encryptData(plain, gbkKey(answer.keyUtf8), answer.algorithm), cipher);
    // The same fixed bytes are checked both ways: encryption must give them and decryption must
    // undo them.
    EXPECT_EQ(service().decryptData(cipher, gbkKey(answer.keyUtf8), answer.algorithm), plain);
}

INSTANTIATE_TEST_SUITE_P(Cipher, CipherKnownAnswerTest, testing::ValuesIn(kKnownAnswers),
                         [](const auto &info) { return std::string(info.param.name); });

class CipherAlgorithmTest : public testing::TestWithParam<CipherAlgorithm> {
protected:
    const Text key = gbkKey("晚风拂柳岸");
};

TEST_P(CipherAlgorithmTest, decryptionUndoesEncryptionForEveryLength)
{
    ByteSet allBytes;
    // All 256 byte values; doubled below, this gives 512 bytes.
    for (int byte = 0; byte < 256; ++byte)
        allBytes.push_back(static_cast<char>(byte));
    // Lengths 0, 1, 7, 8, 9, 10 and 512 cover empty input, partial blocks and exact blocks.
    for (const ByteSet &plain : {ByteSet(), ByteSet(1, '\0'), ByteSet("1234567"), ByteSet("12345678"),
                                 ByteSet("123456789"), gbkKey("晚风拂柳岸"), allBytes + allBytes}) {
        const ByteSet cipher = service().encryptData(plain, key, GetParam());
        EXPECT_EQ(service().decryptData(cipher, key, GetParam()), plain) << "plain length " << plain.size();
    }
}

TEST_P(CipherAlgorithmTest, encryptionIsDeterministic)
{
    const ByteSet plain = gbkKey("我的账号");
    // Equal input must give equal output, so encryption adds nothing random.
    EXPECT_EQ(service().encryptData(plain, key, GetParam()), service().encryptData(plain, key, GetParam()));
}

// Keys from the default one's length up differ only after byte 8, so a DES
// key cut from the key text's first bytes would not tell them apart.
TEST_P(CipherAlgorithmTest, everyByteOfTheKeyTextCounts)
{
    const ByteSet plain = gbkKey("我的账号");
    // The two keys differ only in their last GBK character, bytes 9 and 10.
    EXPECT_NE(service().encryptData(plain, gbkKey("晚风拂柳岸"), GetParam()),
              service().encryptData(plain, gbkKey("晚风拂柳树"), GetParam()));
}

TEST_P(CipherAlgorithmTest, anotherKeyDecryptsToOtherBytesWithoutFailing)
{
    const ByteSet plain = gbkKey("我的账号 alice");
    const ByteSet cipher = service().encryptData(plain, key, GetParam());
    // Decrypting with the wrong key must return bytes rather than fail or come back empty.
    const ByteSet other = service().decryptData(cipher, gbkKey("春眠不觉晓"), GetParam());
    EXPECT_NE(other, plain);
    EXPECT_FALSE(other.empty());
}

INSTANTIATE_TEST_SUITE_P(Cipher, CipherAlgorithmTest, testing::Values(CipherAlgorithm::Des, CipherAlgorithm::Rc4),
                         [](const auto &info) { return info.param == CipherAlgorithm::Des ? "Des" : "Rc4"; });

// The loading walk decrypts on its worker thread while the GUI thread
// encrypts, both under the one prepared key: every run gives what a one-off
// run under the key text gives.
TEST(CipherServiceTest, preparedKeyGivesTheSameBytesOnSeveralThreadsAtOnce)
{
    const Text keyText = gbkKey("晚风拂柳岸");
    // Prepared once and shared read-only by all threads through the const pointer.
    const std::shared_ptr<const platform::CipherKey> key = service().prepareKey(keyText);
    struct Sample {
        ByteSet plain;
        CipherAlgorithm algorithm;
        ByteSet cipher;
    };
    std::vector<Sample> samples;
    for (int i = 0; i < 40; ++i) {
        // Even samples use DES and odd ones RC4; sample 3, for example, is "account-3xxx".
        const CipherAlgorithm algorithm = i % 2 ? CipherAlgorithm::Rc4 : CipherAlgorithm::Des;
        const ByteSet plain = "account-" + std::to_string(i) + std::string(static_cast<size_t>(i), 'x');
        // Expected cipher bytes come from one-off encryption before any thread starts.
        samples.push_back({plain, algorithm, service().encryptData(plain, keyText, algorithm)});
    }

    // Atomic because all four threads may count a mismatch at once.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // 4 threads × 200 rounds × 40 samples give 32000 encrypt-and-decrypt checks.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                for (const Sample &sample : samples) {
                    if (key->encrypt(sample.plain, sample.algorithm) != sample.cipher
                        || key->decrypt(sample.cipher, sample.algorithm) != sample.plain)
                        ++wrong;
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(CipherServiceTest, desAndRc4GiveDifferentCiphertexts)
{
    const Text key = gbkKey("晚风拂柳岸");
    const ByteSet plain = gbkKey("我的账号");
    EXPECT_NE(service().encryptData(plain, key, CipherAlgorithm::Des),
              service().encryptData(plain, key, CipherAlgorithm::Rc4));
}

TEST(CipherServiceTest, desDropsAnIncompleteLastBlock)
{
    const Text key = gbkKey("晚风拂柳岸");
    // The two-block ciphertext of the DesGbkText case.
    const ByteSet cipher = fromHex("d46eac75cc96e8e8961ad5f15b07515a");
    const ByteSet firstBlockPlain = service().decryptData(cipher.substr(0, 8), key, CipherAlgorithm::Des);
    // With 13 bytes, the trailing 5 are dropped and only the first block is decrypted.
    EXPECT_EQ(service().decryptData(cipher.substr(0, 13), key, CipherAlgorithm::Des), firstBlockPlain);
    // The first block alone decrypts to the first 8 plain bytes, with no padding removed.
    EXPECT_EQ(firstBlockPlain, fromHex("ced2b5c4d5cbbac5"));
    // Less than one block gives nothing.
    EXPECT_EQ(service().decryptData(cipher.substr(0, 5), key, CipherAlgorithm::Des), ByteSet());
}

} // namespace
