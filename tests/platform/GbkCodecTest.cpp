#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

#include <vector>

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

INSTANTIATE_TEST_SUITE_P(Texts, GbkRoundTrip,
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
    const Text bytes("\x81"
                     "!\x80\x00"
                     "b\xC4",
                     6);
    std::u16string wide = gbk::toUtf16(bytes);
    EXPECT_EQ(wide.size(), 6u);
    EXPECT_EQ(gbk::fromUtf16(wide), bytes);
}

TEST(GbkCodec, UnpairedSurrogatesFromTheWidgetBecomeAQuestionMark)
{
    std::u16string wide = {u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(gbk::fromUtf16(wide), "a?b");
}

// Every character that can be typed is written as a code that is read back
// as that character: none is lost to a '?' on the way to a file or a file
// name. Among them are the private-use characters whose old two-byte codes
// now read other characters (U+E78D, once A6D9, now 84318236) and those
// that GB18030 gives two-byte codes that some decoders read as characters
// outside the BMP (U+E816 is FE51).
TEST(GbkCodec, EveryCharacterComesBackFromWhatItIsWrittenAs)
{
    int lost = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::u16string character;
        if (c < 0x10000)
            character = {static_cast<char16_t>(c)};
        else
            character = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                         static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
        if (gbk::toUtf16(gbk::fromUtf16(character)) != character && ++lost <= 5)
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << " is written as \""
                          << gbk::fromUtf16(character) << '"';
    }
    EXPECT_EQ(lost, 0);
}

// FE51 and 95329031 once read as one character, so a file came back from
// an unedited save with the second written as the first. Each is read as a
// character of its own and written as it was read, also in an edited text.
TEST(GbkCodec, TwoByteCodesAndTheCharactersOutsideTheBmpTheyOnceReadKeepTheirForm)
{
    const Text text = "\xFE\x51\x95\x32\x90\x31 \xFE\x52\x95\x32\x90\x33 \xFE\x53\x95\x32\x97\x30 "
                      "\xFE\x6C\x95\x36\xB9\x37 \xFE\x76\x96\x30\xBA\x35 \xFE\x91\x96\x35\xB6\x30";
    const std::u16string read = gbk::toUtf16(text);
    EXPECT_EQ(read.substr(0, 3), (std::u16string{0xE816, 0xD840, 0xDC87})); // U+E816 U+20087
    EXPECT_EQ(gbk::fromUtf16(read), text);
    std::u16string edited = read;
    edited.insert(0, u"改");
    edited += u"好";
    EXPECT_EQ(gbk::fromUtf16(edited), gbkText("改") + text + gbkText("好"));
}

TEST(GbkCodec, PrivateUseCharactersMoveNoOtherText)
{
    const std::u16string typed = u"ab\uE78D cd\uE816你\U00020087\uE864";
    const Text written = gbk::fromUtf16(typed);
    EXPECT_EQ(written.find('?'), Text::npos);
    EXPECT_EQ(gbk::toUtf16(written), typed);
    EXPECT_EQ(gbk::toUtf16(written.substr(0, 2)), u"ab");
    EXPECT_EQ(gbk::toUtf16(written.substr(written.size() - 4)), u"\uE864");
}

// How many bytes the decoder takes for the first character of a text: the
// first character it gives, written back.
size_t decodedLength(const Text &bytes)
{
    const std::u16string wide = gbk::toUtf16(bytes);
    const bool pair = wide.size() > 1 && wide[0] >= 0xD800 && wide[0] <= 0xDBFF;
    return gbk::fromUtf16(wide.substr(0, pair ? 2 : 1)).size();
}

struct CharacterLengthCase {
    const char *name;
    Text bytes;
    size_t expected;
};

class GbkCharacterLength : public ::testing::TestWithParam<CharacterLengthCase> {};

TEST_P(GbkCharacterLength, AgreesWithTheDecoder)
{
    const CharacterLengthCase &c = GetParam();
    EXPECT_EQ(gbk::characterLength(c.bytes, 0), c.expected);
    EXPECT_EQ(decodedLength(c.bytes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, GbkCharacterLength,
                         ::testing::Values(CharacterLengthCase{"ascii", "ab", 1},
                                           CharacterLengthCase{"twoByte", "\xC4\xE3", 2},
                                           CharacterLengthCase{"trailIsAscii", "\x81\x40", 2},
                                           CharacterLengthCase{"leadAtTheEnd", "\xC4", 1},
                                           CharacterLengthCase{"badTrail", "\x81\x7F", 1},
                                           CharacterLengthCase{"firstFourByte", "\x81\x30\x81\x30", 4},
                                           CharacterLengthCase{"lastOfTheBmp", "\x84\x31\xA4\x39", 4},
                                           CharacterLengthCase{"outsideTheBmp", "\x95\x32\x82\x36", 4},
                                           CharacterLengthCase{"lastOfUnicode", "\xE3\x32\x9A\x35", 4},
                                           CharacterLengthCase{"thirdByteNoLead", "\x81\x30\x41\x42", 1},
                                           CharacterLengthCase{"fourthByteNoDigit", "\x81\x30\x81\x41", 1},
                                           CharacterLengthCase{"truncatedFourByte", "\x81\x30\x81", 1},
                                           CharacterLengthCase{"pastTheBmpCodes", "\x84\x31\xA5\x30", 1},
                                           CharacterLengthCase{"unassignedLeads", "\x85\x30\x81\x30", 1},
                                           CharacterLengthCase{"pastUnicode", "\xE3\x32\x9A\x36", 1},
                                           CharacterLengthCase{"lastFourByteShape", "\xFE\x39\xFE\x39", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

// The part of the four-byte space that maps the BMP has codes the decoder
// refuses inside it; every code there must be walked as the decoder reads it.
TEST(GbkCodec, CharacterWalkAgreesWithTheDecoderOnEveryBmpFourByteCode)
{
    int disagreements = 0;
    for (int b1 = 0x81; b1 <= 0x84; ++b1) {
        for (int b2 = 0x30; b2 <= 0x39; ++b2) {
            for (int b3 = 0x81; b3 <= 0xFE; ++b3) {
                for (int b4 = 0x30; b4 <= 0x39; ++b4) {
                    const Text code{char(b1), char(b2), char(b3), char(b4)};
                    if (gbk::characterLength(code, 0) != decodedLength(code) && ++disagreements <= 5)
                        ADD_FAILURE() << std::hex << b1 << ' ' << b2 << ' ' << b3 << ' ' << b4;
                }
            }
        }
    }
    EXPECT_EQ(disagreements, 0);
}

struct WidthCase {
    const char *name;
    char16_t unit;
    int expected;
};

class GbkEncodedWidth : public ::testing::TestWithParam<WidthCase> {};

// The editor counts its selections with these widths: they must be the bytes
// the text is written with.
TEST_P(GbkEncodedWidth, IsWhatFromUtf16Writes)
{
    const WidthCase &c = GetParam();
    EXPECT_EQ(gbk::encodedWidth(c.unit), c.expected);
    EXPECT_EQ(gbk::fromUtf16(std::u16string(1, c.unit)).size(), static_cast<size_t>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Units, GbkEncodedWidth,
    ::testing::Values(WidthCase{"ascii", u'a', 1}, WidthCase{"chinese", u'你', 2}, WidthCase{"euro", u'€', 2},
                      WidthCase{"fourByte", 0x0080, 4}, WidthCase{"privateUseInFourBytes", 0xE78D, 4},
                      WidthCase{"privateUseInTwoBytes", 0xE816, 2}, WidthCase{"firstHighSurrogate", 0xD800, 1},
                      WidthCase{"lastHighSurrogate", 0xDBFF, 1}, WidthCase{"lowBelowEscapes", 0xDC00, 1},
                      WidthCase{"lastBelowEscapes", 0xDC7F, 1}, WidthCase{"firstEscapedByte", 0xDC80, 1},
                      WidthCase{"lastEscapedByte", 0xDCFF, 1}, WidthCase{"lowAboveEscapes", 0xDD00, 1},
                      WidthCase{"lastLowSurrogate", 0xDFFF, 1}),
    [](const auto &info) { return std::string(info.param.name); });

std::string hex(const Text &bytes)
{
    std::string digits;
    for (unsigned char byte : bytes)
        digits += "0123456789ABCDEF"[byte >> 4], digits += "0123456789ABCDEF"[byte & 15];
    return digits;
}

// The width the editor measures a decoded character with, whatever it is
// made of: one unit, or a surrogate pair.
int measuredWidth(const std::u16string &character)
{
    return character.size() == 2 ? gbk::encodedWidth(character[0], character[1]) : gbk::encodedWidth(character[0]);
}

// Every code the decoder reads as one character, decoded and then measured,
// must measure what the encoder writes for that character, and the encoder
// must write that very code. Returns how many codes disagreed, after naming
// the first few.
int disagreementsAmong(const std::vector<Text> &codes)
{
    int disagreements = 0;
    for (const Text &code : codes) {
        const std::u16string character = gbk::toUtf16(code);
        const bool one =
            character.size() == 1
            || (character.size() == 2 && character[0] >= 0xD800 && character[0] <= 0xDBFF && character[1] >= 0xDC00);
        if (!one)
            continue; // not a code the codec knows: its bytes stay bytes
        const Text written = gbk::fromUtf16(character);
        if ((static_cast<size_t>(measuredWidth(character)) != written.size() || written != code)
            && ++disagreements <= 5) {
            ADD_FAILURE() << hex(code) << " measures " << measuredWidth(character) << ", written " << hex(written);
        }
    }
    return disagreements;
}

TEST(GbkCodec, EveryOneAndTwoByteCodeIsWrittenAsItWasReadAndMeasuredSo)
{
    std::vector<Text> codes;
    for (int byte = 0; byte <= 0xFF; ++byte)
        codes.push_back(Text(1, char(byte)));
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            codes.push_back(Text{char(lead), char(trail)});
    }
    EXPECT_EQ(disagreementsAmong(codes), 0);
}

TEST(GbkCodec, EveryFourByteCodeIsWrittenAsItWasReadAndMeasuredSo)
{
    std::vector<Text> codes;
    for (int b1 = 0x81; b1 <= 0xFE; ++b1) {
        // Leads 0x85 to 0x8F and 0xE4 on map nothing.
        if ((b1 > 0x84 && b1 < 0x90) || b1 > 0xE3)
            continue;
        for (int b2 = 0x30; b2 <= 0x39; ++b2) {
            for (int b3 = 0x81; b3 <= 0xFE; ++b3) {
                for (int b4 = 0x30; b4 <= 0x39; ++b4)
                    codes.push_back(Text{char(b1), char(b2), char(b3), char(b4)});
            }
        }
    }
    EXPECT_EQ(disagreementsAmong(codes), 0);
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
