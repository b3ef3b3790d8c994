/*
 * Checks which charset pageCharset picks for a fetched page and that pageText turns the body into
 * text containing the expected word. A charset in the Content-Type header wins over one in a meta
 * tag; a meta tag counts only near the start of the body; with neither, the body is read as UTF-8
 * if it decodes as such and as GB18030 otherwise.
 */
#include "app/UpdatePage.h"
#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

namespace {

// "新版" in three character sets.
const ByteSet kGbk = "\xd0\xc2\xb0\xe6";
const ByteSet kUtf8 = "\xe6\x96\xb0\xe7\x89\x88";
const ByteSet kBig5 = "\xb7\x73\xaa\xa9";

// One page to decode: its header, body, the charset name expected back and whether the fetch cut
// the body short.
struct PageCase {
    const char *name;
    const char *contentType;
    ByteSet body;
    const char *charset;
    // Marks a body truncated by the fetch's byte limit, so a broken last character is tolerated.
    bool cutShort = false;
};

// Prints only the case name, so a failing case is not shown as raw bytes.
void PrintTo(const PageCase &c, std::ostream *out) { *out << c.name; }

class UpdatePageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(UpdatePageTest, IsReadInTheCharsetItDeclares)
{
    const PageCase &c = GetParam();
    platform::WebPage page;
    page.reached = true;
    page.contentType = c.contentType;
    page.body = c.body;
    page.cutShort = c.cutShort;
    // The name comes back in lower case with quotes removed, e.g. "GB2312" in quotes gives
    // "gb2312".
    EXPECT_EQ(pageCharset(page), c.charset);
    const Text text = pageText(page);
    // The text is shown in UTF-8 when the check fails.
    EXPECT_NE(text.find(gbkText("新版")), Text::npos) << gbk::toUtf8(text);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Pages, UpdatePageTest,
    ::testing::Values(
        PageCase{"serverSaysGbk", "text/html; charset=GBK", "<p>" + kGbk + "</p>", "gbk"},
        PageCase{"serverSaysGb2312InQuotes", "text/html;charset=\"GB2312\"", kGbk, "gb2312"},
        PageCase{"metaCharset", "text/html", "<html><head><meta charset=\"gbk\"></head>" + kGbk, "gbk"},
        PageCase{"metaHttpEquiv", "", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=gb2312\">" + kGbk,
                 "gb2312"},
        PageCase{"serverBeatsMeta", "text/html; charset=utf-8", "<meta charset=\"gbk\">" + kUtf8, "utf-8"},
        PageCase{"nothingSaidIsUtf8", "text/html", "<p>" + kUtf8 + "</p>", "utf-8"},
        PageCase{"nothingSaidAndNotUtf8IsGb18030", "text/html", "<p>" + kGbk + "</p>", "gb18030"},
        PageCase{"nothingSaidCutInAUtf8Character", "text/html", "<p>" + kUtf8 + "</p>" + kUtf8.substr(0, 2), "utf-8",
                 true},
        PageCase{"otherCharsetsConverted", "text/html; charset=Big5", kBig5, "big5"},
        PageCase{"unknownCharsetReadAsUtf8", "text/html; charset=x-unheard-of", kUtf8, "x-unheard-of"},
        PageCase{"metaBeyondTheHeadIsIgnored", "", std::string(5000, ' ') + "<meta charset=gbk>" + kUtf8, "utf-8"}),
    [](const auto &info) { return std::string(info.param.name); });

// Undecodable bytes are skipped while the rest of the page, down to its last bytes, is still
// converted.
TEST(UpdatePageBytes, UndecodableBytesDoNotEndThePage)
{
    platform::WebPage page;
    page.contentType = "text/html; charset=big5";
    page.body = "\xff\xff" + kBig5 + "end";
    const Text text = pageText(page);
    EXPECT_NE(text.find(gbkText("新版")), Text::npos);
    // The last three bytes are ASCII, which GBK text keeps unchanged.
    EXPECT_EQ(text.substr(text.size() - 3), "end");
}

} // namespace
