/*
 * Checks that SentenceReader, pulling text from a TextSource in chunks of any size, cuts the same
 * pieces endOfSentencePiece cuts from the whole text, and reads only as far as it needs.
 * ChunkedSource feeds and counts the bytes; piecesRead drains a reader.
 */
#include "SentenceReader.h"
#include "GbkCodec.h"
#include "TextSource.h"
#include "WholeTextPieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

Text gbkOf(const char *utf8) { return gbk::fromUtf8(utf8); }

// Hands its text over a fixed number of bytes at a time, characters cut
// wherever that falls, and counts what it has handed over.
class ChunkedSource : public platform::TextSource {
public:
    ChunkedSource(Text text, std::size_t bytesPerRead) : text(std::move(text)), bytesPerRead(bytesPerRead) {}

    // Appends at most bytesPerRead bytes to into without clearing it, and returns false only once
    // every byte has been handed over.
    bool readMore(Text &into) override
    {
        if (handedOver == text.size())
            return false;
        const std::size_t size = std::min(bytesPerRead, text.size() - handedOver);
        into.append(text, handedOver, size);
        handedOver += size;
        return true;
    }

    Text text;
    std::size_t bytesPerRead;
    std::size_t handedOver = 0;
};

// Calls next until it reports no more pieces, copying each piece into the result in order.
std::vector<Text> piecesRead(platform::TextSource &source, std::size_t maxBytes)
{
    platform::SentenceReader reader(source, maxBytes);
    std::vector<Text> pieces;
    for (Text piece; reader.next(piece);)
        pieces.push_back(piece);
    return pieces;
}

struct ReadCase {
    const char *label;
    Text text;
    std::size_t maxBytes;
};

class SentenceReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SentenceReaderTest, CutsThePiecesOfTheWholeTextHoweverTheSourceHandsItOver)
{
    const ReadCase &readCase = GetParam();
    const std::vector<Text> expected = piecesOfWholeText(readCase.text, readCase.maxBytes);
    // Reads of 1, 3 and 7 bytes split two-byte characters at shifting places, and size()+1 hands
    // everything over in one read, so the pieces must not depend on where a character was cut.
    for (std::size_t bytesPerRead : {std::size_t(1), std::size_t(3), std::size_t(7), readCase.text.size() + 1}) {
        SCOPED_TRACE(bytesPerRead);
        ChunkedSource source(readCase.text, bytesPerRead);
        EXPECT_EQ(piecesRead(source, readCase.maxBytes), expected);
    }
}

// Each repeat is 17 two-byte characters ending in 。, 34 bytes, so a large limit gives one piece
// per sentence.
Text sentences(std::size_t count)
{
    Text text;
    for (std::size_t i = 0; i < count; ++i)
        text += gbkOf("今天天气很好，我们一起去公园散步。");
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SentenceReaderTest,
    ::testing::Values(ReadCase{"Empty", Text(), 8}, ReadCase{"Sentences", sentences(20), 4096},
                      ReadCase{"RunsLongerThanAPiece", gbkOf("一二三四五六七八九十 abcdefghij 一二三"), 5},
                      ReadCase{"FourByteCharactersAtTheLimit", gbkOf("一😀二😀😀三"), 5},
                      ReadCase{"PieceLimitBelowACharacter", gbkOf("😀一a"), 1},
                      // A lone lead byte and the byte after it read as one
                      // GBK character; neither is a piece of its own.
                      ReadCase{"LoneLeadByteBeforeAnAsciiLetter", Text("ab\x81") + "A" + gbkOf("。好"), 4},
                      ReadCase{"BrokenTrailingLeadByte", Text("a\x81"), 100}),
    [](const auto &info) { return std::string(info.param.label); });

// sentences(1000) is 34,000 bytes, yet the 34-byte first sentence must come out with at most 84
// bytes handed over.
TEST(SentenceReaderLaziness, ReadsOnlyAsFarAsTheFirstPieceNeeds)
{
    constexpr std::size_t kMaxPieceBytes = 64;
    constexpr std::size_t kBytesPerRead = 16;
    ChunkedSource source(sentences(1000), kBytesPerRead);
    platform::SentenceReader reader(source, kMaxPieceBytes);

    Text first;
    ASSERT_TRUE(reader.next(first));

    EXPECT_EQ(first, gbkOf("今天天气很好，我们一起去公园散步。"));
    // One character past the limit, rounded up to whole reads.
    EXPECT_LE(source.handedOver, kMaxPieceBytes + 4 + kBytesPerRead);
}

} // namespace
