/*
 * Checks endOfSentencePiece via piecesOfWholeText: each case gives a GBK text, a byte limit and
 * the pieces expected, cut after sentence ends and newlines, otherwise between whole characters.
 */
#include "GbkCodec.h"
#include "WholeTextPieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char *label;
    Text gbkText;
    std::size_t maxBytes;
    std::vector<Text> pieces;
};

Text gbkOf(const char *utf8) { return gbk::fromUtf8(utf8); }

class SentencePiecesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SentencePiecesTest, SplitsAfterSentencesAndNeverInsideACharacter)
{
    EXPECT_EQ(piecesOfWholeText(GetParam().gbkText, GetParam().maxBytes), GetParam().pieces);
}

// With a limit of 5, two two-byte characters fill 4 bytes and a third would make 6, so 一二三四五 goes
// in pairs; a character bigger than the limit still forms a piece of its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, SentencePiecesTest,
    ::testing::Values(
        SplitCase{"AfterChineseSentenceEnds",
                  gbkOf("你好。再见！对吗？"),
                  100,
                  {gbkOf("你好。"), gbkOf("再见！"), gbkOf("对吗？")}},
        SplitCase{"AfterLinesAndAsciiSentences", gbkOf("Hi. 好\n好"), 100, {gbkOf("Hi."), gbkOf(" 好\n"), gbkOf("好")}},
        SplitCase{"LongRunAtWholeCharacters", gbkOf("一二三四五"), 5, {gbkOf("一二"), gbkOf("三四"), gbkOf("五")}},
        SplitCase{"FourByteCharacterKeptWhole", gbkOf("一😀二"), 5, {gbkOf("一"), gbkOf("😀"), gbkOf("二")}},
        SplitCase{"CharacterLongerThanTheLimit", gbkOf("😀"), 1, {gbkOf("😀")}},
        SplitCase{"BrokenTrailingLeadByte", Text("a\x81"), 100, {Text("a\x81")}}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
