#include "platform/settings/IniFileService.h"
#include "platform/GbkCodec.h"
#include "platform/qt/QtSystemServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The service on real files in a fresh folder.
class IniFileServiceTest : public ::testing::Test {
protected:
    Text pathOf(const char *utf8Name) const { return gbkText(folder.filePath(utf8Name).toStdString()); }
    ByteSet contents(const Text &path) const
    {
        std::ifstream stream(gbk::toUtf8(path), std::ios::binary);
        std::ostringstream bytes;
        bytes << stream.rdbuf();
        return bytes.str();
    }
    void write(const Text &path, const ByteSet &bytes) const
    {
        std::ofstream(gbk::toUtf8(path), std::ios::binary) << bytes;
    }

    QTemporaryDir folder;
    qtgui::SystemServices files;
    platform::IniFileService ini{files};
    const Text section = gbkText("备忘录");
    const Text textKey = gbkText("备忘录");
    const Text dateKey = gbkText("提示日期");
};

TEST_F(IniFileServiceTest, MissingFileReadsEmptyAndIsNotMade)
{
    const Text path = pathOf("备忘录.ini");
    EXPECT_EQ(ini.readIniValue(path, section, textKey), "");
    EXPECT_FALSE(std::filesystem::exists(gbk::toUtf8(path)));
}

TEST_F(IniFileServiceTest, FirstWriteMakesTheFileWithTheSectionAndKeysInOrder)
{
    const Text path = pathOf("备忘录.ini");
    ASSERT_TRUE(ini.writeIniValues(path, section, {{textKey, gbkText("买菜")}, {dateKey, gbkText("2026年12月14日")}}));

    EXPECT_EQ(contents(path), gbkText("[备忘录]\n备忘录=买菜\n提示日期=2026年12月14日\n"));
    EXPECT_EQ(ini.readIniValue(path, section, textKey), gbkText("买菜"));
    EXPECT_EQ(ini.readIniValue(path, section, gbkText("别的")), "");
    EXPECT_EQ(ini.readIniValue(path, gbkText("别的"), textKey), "");
}

TEST_F(IniFileServiceTest, OtherSectionsKeysAndCommentsStayByteForByte)
{
    const Text path = pathOf("备忘录.ini");
    const ByteSet other = gbkText("; 注释\r\n[其他]\r\n键 = 值\r\n");
    write(path, other + gbkText("[备忘录]\r\n备忘录=旧的\r\n颜色=红\r\n"));
    ASSERT_TRUE(ini.writeIniValues(path, section, {{textKey, gbkText("新的")}}));

    EXPECT_EQ(contents(path), other + gbkText("[备忘录]\r\n备忘录=新的\r\n颜色=红\r\n"));
}

struct ValueCase {
    const char *name;
    Text value;
};

class ValueRoundTripTest : public IniFileServiceTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueRoundTripTest, ComesBackExactlyOnOneLine)
{
    const Text path = pathOf("值.ini");
    ASSERT_TRUE(ini.writeIniValues(path, section, {{textKey, GetParam().value}, {dateKey, "after"}}));

    EXPECT_EQ(ini.readIniValue(path, section, textKey), GetParam().value);
    EXPECT_EQ(ini.readIniValue(path, section, dateKey), "after");
    const ByteSet file = contents(path);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
}

Text everyByte()
{
    Text bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

// High bytes before low ones: a byte that is no part of a character stands
// before each escaped one.
Text everyByteBackwards()
{
    const Text bytes = everyByte();
    return Text(bytes.rbegin(), bytes.rend());
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueRoundTripTest,
    ::testing::Values(ValueCase{"empty", ""}, ValueCase{"lineFeeds", gbkText("第一行\n第二行\n")},
                      ValueCase{"carriageReturns", "a\r\nb\rc"}, ValueCase{"outerBlanks", " \t a b \t "},
                      ValueCase{"oneSpace", " "}, ValueCase{"escapesWrittenByTheUser", "\\n \\s \\\\ \\q \\"},
                      // 乗 is 81 5C: its second byte is a backslash, here before an 'n'.
                      ValueCase{"trailByteBackslash", gbkText("乗n乗")},
                      ValueCase{"trailByteBackslashAmongLines", gbkText("乗n\n乗\\n\n")},
                      ValueCase{"escapeMarkTyped", "\\:x\\n"}, ValueCase{"equalsAndBrackets", "=[x]=;#"},
                      ValueCase{"everyByte", everyByte()}, ValueCase{"everyByteBackwards", everyByteBackwards()}),
    [](const auto &info) { return std::string(info.param.name); });

struct StoredFormCase {
    const char *name;
    Text value;
    Text line;
};

void PrintTo(const StoredFormCase &test, std::ostream *out) { *out << test.name; }

class StoredFormTest : public IniFileServiceTest, public ::testing::WithParamInterface<StoredFormCase> {};

// A value one line holds is written as any INI writer writes it, so that
// other programs read it unchanged; only the others are escaped, behind the
// mark.
TEST_P(StoredFormTest, IsTheValueItselfWhereOneLineHoldsIt)
{
    const Text path = pathOf("值.ini");
    ASSERT_TRUE(ini.writeIniValues(path, section, {{textKey, GetParam().value}}));
    EXPECT_EQ(contents(path), gbkText("[备忘录]\n") + textKey + "=" + GetParam().line + "\n");
}

// 淺 is 9C 5C.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredFormTest,
    ::testing::Values(StoredFormCase{"backslashes", gbkText("C:\\new\\temp 淺n"), gbkText("C:\\new\\temp 淺n")},
                      StoredFormCase{"lineBreaks", gbkText("淺\r\n二\\"), gbkText("\\:淺\\r\\n二\\\\")},
                      StoredFormCase{"blankAtTheEnd", "a ", "\\:a\\s"},
                      StoredFormCase{"tabAtTheStart", "\tb", "\\:\\tb"},
                      StoredFormCase{"byteOfNoCharacterBeforeALineBreak", "\x81\n", "\\:\\x81\\n"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ForeignValueCase {
    const char *name;
    Text value;
};

void PrintTo(const ForeignValueCase &test, std::ostream *out) { *out << test.name; }

class ForeignValueTest : public IniFileServiceTest, public ::testing::WithParamInterface<ForeignValueCase> {};

// What another program wrote reads as it stands, and the program's save of
// the same text writes the same line again.
TEST_P(ForeignValueTest, ReadsAsStoredAndIsSavedAsIt)
{
    const Text path = pathOf("备忘录.ini");
    const ByteSet file = gbkText("[备忘录]\r\n备忘录=") + GetParam().value + "\r\n";
    write(path, file);
    EXPECT_EQ(ini.readIniValue(path, section, textKey), GetParam().value);
    ASSERT_TRUE(ini.writeIniValues(path, section, {{textKey, GetParam().value}}));
    EXPECT_EQ(contents(path), file);
}

// Earlier builds of the program escaped every value without a mark: theirs
// read as stored too, since nothing tells them from another program's.
INSTANTIATE_TEST_SUITE_P(Values, ForeignValueTest,
                         ::testing::Values(ForeignValueCase{"windowsPath", gbkText("C:\\new\\temp 淺n")},
                                           ForeignValueCase{"networkPath", "\\\\server\\share\\s"},
                                           ForeignValueCase{"trailingBackslash", gbkText("目录\\")},
                                           ForeignValueCase{"earlierBuildsEscapes", gbkText("第一行\\n第二行\\s")}),
                         [](const auto &info) { return std::string(info.param.name); });

// As Windows reads INI files: the first of two settings of a key counts, and
// a comment after the section's name leaves it that section; a new line
// ends as the file's lines do.
TEST_F(IniFileServiceTest, ReadsAndWritesAsWindowsDoes)
{
    const Text path = pathOf("备忘录.ini");
    write(path, gbkText("[备忘录] ; 我的备忘\r\n备忘录=第一\r\n备忘录=第二\r\n"));
    EXPECT_EQ(ini.readIniValue(path, section, textKey), gbkText("第一"));
    ASSERT_TRUE(ini.writeIniValues(path, section, {{textKey, gbkText("新的")}, {dateKey, gbkText("今天")}}));
    EXPECT_EQ(contents(path), gbkText("[备忘录] ; 我的备忘\r\n备忘录=新的\r\n备忘录=第二\r\n提示日期=今天\r\n"));
}

// The file the link names takes the values, made when it is not there yet;
// the link stays.
TEST_F(IniFileServiceTest, WritesThroughALink)
{
    for (const bool targetThere : {true, false}) {
        const Text target = pathOf(targetThere ? "elsewhere.ini" : "not-yet.ini");
        const Text link = pathOf(targetThere ? "备忘录.ini" : "链接.ini");
        if (targetThere)
            write(target, gbkText("[备忘录]\n备忘录=旧的\n"));
        std::filesystem::create_symlink(gbk::toUtf8(target), gbk::toUtf8(link));
        EXPECT_EQ(ini.readIniValue(link, section, textKey), targetThere ? gbkText("旧的") : "");
        ASSERT_TRUE(ini.writeIniValues(link, section, {{textKey, gbkText("新的")}}));
        EXPECT_TRUE(std::filesystem::is_symlink(gbk::toUtf8(link)));
        EXPECT_EQ(contents(target), gbkText("[备忘录]\n备忘录=新的\n"));
    }
}

class OversizedFileTest : public IniFileServiceTest, public ::testing::WithParamInterface<std::uintmax_t> {};

// No memo is that long: such a file is not read, not even for the values at
// its start, and a write, which would lose the rest, is refused. The files
// are sparse: they take no room on the disk.
TEST_P(OversizedFileTest, IsNeitherReadNorReplaced)
{
    const Text path = pathOf("备忘录.ini");
    const ByteSet start = gbkText("[备忘录]\n备忘录=买菜\n");
    write(path, start);
    std::filesystem::resize_file(gbk::toUtf8(path), GetParam());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ini.readIniValue(path, section, textKey), std::nullopt);
    EXPECT_FALSE(ini.writeIniValues(path, section, {{textKey, gbkText("新的")}}));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::filesystem::file_size(gbk::toUtf8(path)), GetParam());
    std::ifstream stream(gbk::toUtf8(path), std::ios::binary);
    ByteSet read(start.size(), '\0');
    stream.read(read.data(), static_cast<std::streamsize>(read.size()));
    EXPECT_EQ(read, start);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OversizedFileTest,
                         ::testing::Values(platform::IniFileService::kMaxFileBytes + 1, std::uintmax_t{6} << 30),
                         [](const auto &info) { return info.index == 0 ? "JustOverTheLimit" : "SixGigabytes"; });

// Nor does the program write a file it would not read again.
TEST_F(IniFileServiceTest, RefusesAValueThatWouldMakeTheFileTooLong)
{
    const Text path = pathOf("备忘录.ini");
    write(path, gbkText("[备忘录]\n备忘录=旧的\n"));
    EXPECT_FALSE(ini.writeIniValues(path, section, {{textKey, Text(platform::IniFileService::kMaxFileBytes, 'x')}}));
    EXPECT_EQ(contents(path), gbkText("[备忘录]\n备忘录=旧的\n"));
}

// Hand-written values need no escapes; a backslash before anything but the
// escape letters stays as it is.
TEST_F(IniFileServiceTest, ReadsHandWrittenValues)
{
    const Text path = pathOf("手写.ini");
    write(path, gbkText("[备忘录]\n备忘录 = C:\\data\\q 说明 \n"));
    EXPECT_EQ(ini.readIniValue(path, section, textKey), gbkText("C:\\data\\q 说明"));
}

TEST_F(IniFileServiceTest, UnwritableFileIsReportedAndLeftAsItWas)
{
    std::filesystem::create_directory(gbk::toUtf8(pathOf("folder.ini")));
    EXPECT_FALSE(ini.writeIniValues(pathOf("folder.ini"), section, {{textKey, "x"}}));
    EXPECT_TRUE(std::filesystem::is_directory(gbk::toUtf8(pathOf("folder.ini"))));
    EXPECT_FALSE(ini.writeIniValues(pathOf("no/such/folder.ini"), section, {{textKey, "x"}}));
}

} // namespace
