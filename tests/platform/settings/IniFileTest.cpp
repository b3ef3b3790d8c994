/*
 * Checks how IniFile reads and rewrites INI text through table-driven gtest cases. Each IniCase
 * gives text to IniFile::parse and compares value(section, key) with an optional string, where
 * std::nullopt means the key must not be found. Each SetCase gives text to IniFile::withValue with
 * the value "v" and compares the exact text that comes back. A second test parses the text before
 * and after to see that only the set key changed. A last test passes Duplicates::FirstCounts to
 * both parse and withValue, against the default where the last repeat of a key counts.
 */
#include "platform/settings/IniFile.h"
#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using platform::IniFile;

namespace {

// One reading case; expected is std::nullopt when the key must be absent, which differs from an
// empty value that is found, as EmptyValueIsAValue shows.
struct IniCase {
    const char *name;
    const char *contents;
    const char *section;
    const char *key;
    std::optional<std::string> expected;
};

// gtest finds this PrintTo by argument lookup and prints a failing case by its name instead of
// dumping the struct's bytes.
void PrintTo(const IniCase &test, std::ostream *out) { *out << test.name; }

// The cases cover blanks trimmed around brackets, keys and values with CRLF endings, a leading
// UTF-8 byte order mark, the last repeat winning by default, and only the first '=' splitting a
// line. They also cover skipped lines that are damaged, commented or outside the section, none of
// which stops the parse.
const IniCase kIniCases[] = {
    {"PlainValue", "[passwords]\nentryKey=abc\n", "passwords", "entryKey", "abc"},
    {"BlanksTrimmed", "  [ passwords ]  \r\n  entryKey  =  a b c \r\n", "passwords", "entryKey", "a b c"},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF[passwords]\nentryKey=abc\n", "passwords", "entryKey", "abc"},
    {"LastOfTwoWins", "[passwords]\nentryKey=first\nentryKey=second\n", "passwords", "entryKey", "second"},
    {"EqualsSignInValueKept", "[about]\npage=http://example.org/?a=b\n", "about", "page", "http://example.org/?a=b"},
    {"EmptyValueIsAValue", "[passwords]\nentryKey=\n", "passwords", "entryKey", ""},
    {"NoFinalNewline", "[passwords]\nentryKey=abc", "passwords", "entryKey", "abc"},
    {"OtherSectionNotTaken", "[other]\nentryKey=abc\n", "passwords", "entryKey", std::nullopt},
    {"KeyBeforeAnySectionNotTaken", "entryKey=abc\n[passwords]\n", "passwords", "entryKey", std::nullopt},
    {"CommentsSkipped", "[passwords]\n;entryKey=abc\n#entryKey=abc\n", "passwords", "entryKey", std::nullopt},
    {"KeysAreCaseSensitive", "[passwords]\nENTRYKEY=abc\n", "passwords", "entryKey", std::nullopt},
    {"DamagedLineCostsOnlyItself", "[passwords]\ngarbage\n=x\nentryKey=abc\n", "passwords", "entryKey", "abc"},
};

class IniFileTest : public testing::TestWithParam<IniCase> {};

TEST_P(IniFileTest, findsTheValueOfAKeyInItsSection)
{
    const IniCase &test = GetParam();
    EXPECT_EQ(IniFile::parse(test.contents).value(test.section, test.key), test.expected);
}

// The fourth argument names each instance after the case's name field, giving names such as
// Settings/IniFileTest.findsTheValueOfAKeyInItsSection/PlainValue; gtest needs these names to be
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Settings, IniFileTest, testing::ValuesIn(kIniCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A writing case: withValue sets section/key to "v" in contents, and expected is the whole text
// that must come back, byte for byte.
struct SetCase {
    const char *name;
    std::string contents;
    std::string section;
    std::string key;
    std::string expected;
};

void PrintTo(const SetCase &c, std::ostream *out) { *out << c.name; }

// Traced from addsAfterTheSectionsLastSetting: in "[s]\nj=2\n\n; about b\n[b]\ny=1\n" the new k=v
// goes right after j=2, ahead of the blank line and comment. A missing section is appended at the
// end, after a line break when the text lacked one. A replaced line is written as bare "k=v" while
// the header keeps its blanks. New lines end in CRLF when the file's lines do.
const SetCase kSetCases[] = {
    {"emptyFile", "", "s", "k", "[s]\nk=v\n"},
    {"replacesTheValue", "; note\n[a]\nk=1\n[s]\nk=old\nj=2\n", "s", "k", "; note\n[a]\nk=1\n[s]\nk=v\nj=2\n"},
    {"addsAfterTheSectionsLastSetting", "[s]\nj=2\n\n; about b\n[b]\ny=1\n", "s", "k",
     "[s]\nj=2\nk=v\n\n; about b\n[b]\ny=1\n"},
    {"addsTheSectionAtTheEnd", "[a]\nx=1", "s", "k", "[a]\nx=1\n[s]\nk=v\n"},
    {"sectionHeaderIsTheLastLine", "[s]", "s", "k", "[s]\nk=v\n"},
    {"lastSettingWithoutLineBreak", "[s]\nj=2", "s", "k", "[s]\nj=2\nk=v\n"},
    {"keepsCarriageReturns", "[s]\r\nk=old\r\nj=2\r\n", "s", "k", "[s]\r\nk=v\r\nj=2\r\n"},
    {"replacesTheLastOfTwo", "[s]\nk=1\nk=2\n", "s", "k", "[s]\nk=1\nk=v\n"},
    {"keyInAnEarlierPartOfTheSection", "[s]\nk=1\n[a]\n[s]\nj=2\n", "s", "k", "[s]\nk=v\n[a]\n[s]\nj=2\n"},
    {"addsToTheLastPartOfTheSection", "[s]\nj=1\n[a]\n[s]\nm=2\n[b]\n", "s", "k",
     "[s]\nj=1\n[a]\n[s]\nm=2\nk=v\n[b]\n"},
    // Comments after a section's last setting may be about the next one.
    {"commentedKeyStays", "[s]\nj=1\n;k=1\n#k=2\n", "s", "k", "[s]\nj=1\nk=v\n;k=1\n#k=2\n"},
    {"blanksAroundTheKey", "[ s ]\n  k  =  old \nj=2\n", "s", "k", "[ s ]\nk=v\nj=2\n"},
    {"sameKeyInAnotherSection", "[a]\nk=1\n", "s", "k", "[a]\nk=1\n[s]\nk=v\n"},
    {"keyBeforeAnySection", "k=1\n", "s", "k", "k=1\n[s]\nk=v\n"},
    {"byteOrderMarkKept", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "\xEF\xBB\xBF[s]\nk=v\n"},
    {"damagedLinesKept", "[s]\ngarbage\x81\n=x\n", "s", "k", "[s]\ngarbage\x81\n=x\nk=v\n"},
    {"gbkNames", gbkText("[备忘录]\n备忘录=旧\n"), gbkText("备忘录"), gbkText("提示日期"),
     gbkText("[备忘录]\n备忘录=旧\n提示日期=v\n")},
    {"newKeyEndsAsTheFilesLinesDo", "[s]\r\nj=2\r\n", "s", "k", "[s]\r\nj=2\r\nk=v\r\n"},
    {"newSectionEndsAsTheFilesLinesDo", "[a]\r\nx=1", "s", "k", "[a]\r\nx=1\r\n[s]\r\nk=v\r\n"},
    {"commentAfterTheSectionName", "[s] ; note\nk=old\n", "s", "k", "[s] ; note\nk=v\n"},
};

class WithValueTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(WithValueTest, SetsTheLineAndKeepsTheRest)
{
    const SetCase &c = GetParam();
    EXPECT_EQ(IniFile::withValue(c.contents, c.section, c.key, "v"), c.expected);
}

// The line written is the one the reader takes, and no other value changes.
TEST_P(WithValueTest, ReaderSeesTheNewValueAndTheOthersUnchanged)
{
    const SetCase &c = GetParam();
    const IniFile before = IniFile::parse(c.contents);
    const IniFile after = IniFile::parse(IniFile::withValue(c.contents, c.section, c.key, "v"));
    EXPECT_EQ(after.value(c.section, c.key), "v");
    // The empty section name reaches keys that stand before any header, as in keyBeforeAnySection.
    for (const char *section : {"", "s", "a", "b"}) {
        for (const char *key : {"k", "j", "m", "x", "y"}) {
            if (section != c.section || key != c.key) {
                // Every listed pair other than the one set must read the same before and after, so
                // an edit that spills onto a neighbouring line fails the case.
                EXPECT_EQ(after.value(section, key), before.value(section, key)) << section << "/" << key;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WithValueTest, ::testing::ValuesIn(kSetCases),
                         [](const auto &info) { return std::string(info.param.name); });

// As in Windows' INI files: of a key given twice in a section the first
// counts, for reading and for setting.
TEST(IniFileTest, FirstOfTwoCountsWhereTheFirstIsAsked)
{
    // [s] appears twice here: FirstCounts reads 1 and withValue rewrites that first line, while
    // the default parse reads 2 from the later part.
    const std::string contents = "[s]\nk=1\n[a]\n[s]\nk=2\n";
    constexpr auto kFirst = IniFile::Duplicates::FirstCounts;
    EXPECT_EQ(IniFile::parse(contents, kFirst).value("s", "k"), "1");
    EXPECT_EQ(IniFile::parse(contents).value("s", "k"), "2");
    EXPECT_EQ(IniFile::withValue(contents, "s", "k", "v", kFirst), "[s]\nk=v\n[a]\n[s]\nk=2\n");
}

} // namespace
