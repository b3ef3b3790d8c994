/*
 * Checks that text search, replace and split treat GBK text as whole characters. A match may not
 * begin on a trail byte or straddle two characters, and ignoring case folds only single-byte
 * letters. findText and splitText run from tables of named cases, and replaceText from direct
 * checks. Positions are 1-based byte offsets, and -1 means no match; for example, 阅读 in 语音阅读
 * starts at byte 5 because each character there takes two bytes.
 */
#include "platform/TextServices.h"
#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

using platform::CaseRule;

namespace {

// start is the 1-based byte position the search begins at, and expected is where the match begins
// or -1; "fromStart" searches "abab" from 2, so it skips the match at 1 and finds the one at 3.
struct FindCase {
    const char *name;
    Text haystack;
    Text needle;
    int start;
    CaseRule rule;
    int expected;
};

class FindTextTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextTest, FindsWholeCharactersOnly)
{
    const FindCase &c = GetParam();
    EXPECT_EQ(platform::findText(c.haystack, c.needle, c.start, c.rule), c.expected);
}

// The last argument names each instance after its name field, so every name must be unique and be
// a valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTest,
    ::testing::Values(FindCase{"atStart", "abc", "ab", 1, CaseRule::Distinguish, 1},
                      FindCase{"chinese", gbkText("语音阅读"), gbkText("阅读"), 1, CaseRule::Distinguish, 5},
                      FindCase{"notFound", "abc", "x", 1, CaseRule::Distinguish, -1},
                      FindCase{"emptyNeedle", "abc", "", 1, CaseRule::Distinguish, -1},
                      FindCase{"fromStart", "abab", "ab", 2, CaseRule::Distinguish, 3},
                      // 0xB0A1 0xB0A1 is 啊啊: "\xA1\xB0" straddles the two characters.
                      FindCase{"straddlingBytes", "\xB0\xA1\xB0\xA1", "\xA1\xB0", 1, CaseRule::Distinguish, -1},
                      // 0x81 0x40 is a character whose trail byte is '@'.
                      FindCase{"trailByteAsAscii", "\x81\x40@", "@", 1, CaseRule::Distinguish, 3},
                      // 0x81 0x61 has the trail byte 'a': ignoring case must not fold it.
                      FindCase{"trailByteNotFolded", "\x81\x61", "\x81\x41", 1, CaseRule::Ignore, -1},
                      FindCase{"ignoreCaseAscii", "Hello", "hELLO", 1, CaseRule::Ignore, 1},
                      FindCase{"distinguishCase", "Hello", "hello", 1, CaseRule::Distinguish, -1},
                      FindCase{"fourByteCharacter", gbkText("a😀b"), gbkText("😀"), 1, CaseRule::Distinguish, 2},
                      FindCase{"needleLongerThanText", "ab", "abc", 1, CaseRule::Distinguish, -1}),
    [](const auto &info) { return std::string(info.param.name); });

// From position 3, "ab ab ab" keeps its leading "ab" and replaces the two after it. Ignoring case
// matches both "Ab" and "aB". The straddling A1 B0 leaves 啊啊 untouched, and a replacement longer
// than the needle is fine.
TEST(ReplaceText, ReplacesFromTheStartPositionOn)
{
    EXPECT_EQ(platform::replaceText("ab ab ab", "ab", "X", 3, CaseRule::Distinguish), "ab X X");
    EXPECT_EQ(platform::replaceText("Ab aB", "ab", "", 0, CaseRule::Ignore), " ");
    EXPECT_EQ(platform::replaceText(gbkText("啊啊"), "\xA1\xB0", "X", 0, CaseRule::Distinguish), gbkText("啊啊"));
    EXPECT_EQ(platform::replaceText(gbkText("猫猫"), gbkText("猫"), gbkText("小狗"), 0, CaseRule::Distinguish),
              gbkText("小狗小狗"));
}

// expected lists the pieces in order. A separator at the end leaves a trailing empty piece, empty
// text gives no pieces, and an empty separator gives the whole text as one piece.
struct SplitCase {
    const char *name;
    Text text;
    Text separator;
    TextArray expected;
};

class SplitTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, CutsAtWholeCharacters)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(platform::splitText(c.text, c.separator), c.expected);
}

// In "trailByteAsAscii" only the standalone '@' cuts, because the '@' inside 0x81 0x40 is that
// character's trail byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    ::testing::Values(SplitCase{"date", gbkText("2026年12月14日"), gbkText("日"), {gbkText("2026年12月14"), ""}},
                      SplitCase{"dateAndTime",
                                gbkText("2026年12月14日14时5分9秒"),
                                gbkText("日"),
                                {gbkText("2026年12月14"), gbkText("14时5分9秒")}},
                      SplitCase{"noSeparator", "abc", gbkText("日"), {"abc"}},
                      SplitCase{"emptyText", "", gbkText("日"), {}},
                      SplitCase{"emptyPiecesKept", "a,,b,", ",", {"a", "", "b", ""}},
                      SplitCase{"emptySeparator", "abc", "", {"abc"}},
                      // 啊啊 is B0A1 B0A1: the bytes A1 B0 straddle the two characters.
                      SplitCase{"straddlingBytes", "\xB0\xA1\xB0\xA1", "\xA1\xB0", {"\xB0\xA1\xB0\xA1"}},
                      // 0x81 0x40 is a character whose trail byte is '@'.
                      SplitCase{"trailByteAsAscii", "\x81\x40@x", "@", {"\x81\x40", "x"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
