#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

namespace {

struct RoundTripCase {
    const char *name;
    std::string utf8;
    std::string gbkBytes; // empty: not checked
};

class GbkRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GbkRoundTrip, Utf8ToGbkAndBack)
{
    const RoundTripCase &c = GetParam();
    Text gbkBytes = gbk::fromUtf8(c.utf8);
    if (!c.gbkBytes.empty()) {
        EXPECT_EQ(gbkBytes, c.gbkBytes);
    }
    EXPECT_EQ(gbk::toUtf8(gbkBytes), c.utf8);
    EXPECT_EQ(gbk::fromUtf16(gbk::toUtf16(gbkBytes)), gbkBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkRoundTrip,
    ::testing::Values(RoundTripCase{"empty", "", ""},
                      RoundTripCase{"ascii", "Hello, world!\r\n\t~", "Hello, world!\r\n\t~"},
                      // 你好 is C4E3 BAC3 in GBK: the bytes must be plain GBK.
                      RoundTripCase{"chinese", "你好", "\xC4\xE3\xBA\xC3"},
                      RoundTripCase{"mixed", "行 12               文本长度 34", ""},
                      // Outside GBK: a CJK Extension B character and an emoji
                      // take GB18030's four-byte form and must come back.
                      RoundTripCase{"outsideGbk", "\xF0\xA0\x80\x80 \xF0\x9F\x98\x80 €", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GbkCodec, UndecodableBytesSurviveAUnicodeRoundTrip)
{
    // A lone lead byte, a stray 0x80, a zero byte and a truncated sequence.
    const Text bytes("\x81" "!\x80\x00" "b\xC4", 6);
    std::u16string wide = gbk::toUtf16(bytes);
    EXPECT_EQ(wide.size(), 6u);
    EXPECT_EQ(gbk::fromUtf16(wide), bytes);
}

TEST(GbkCodec, UnpairedSurrogatesFromTheWidgetBecomeAQuestionMark)
{
    std::u16string wide = {u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(gbk::fromUtf16(wide), "a?b");
}

TEST(GbkCodec, LongTextsConvertInOnePiece)
{
    std::string utf8;
    for (int i = 0; i < 20000; ++i)
        utf8 += "语音记事本 ";
    Text gbkBytes = gbk::fromUtf8(utf8);
    EXPECT_EQ(gbkBytes.size(), 20000u * 11u);
    EXPECT_EQ(gbk::toUtf8(gbkBytes), utf8);
}

} // namespace
