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

INSTANTIATE_TEST_SUITE_P(Values, ValueRoundTripTest,
                         ::testing::Values(ValueCase{"empty", ""}, ValueCase{"lineFeeds", gbkText("第一行\n第二行\n")},
                                           ValueCase{"carriageReturns", "a\r\nb\rc"},
                                           ValueCase{"outerBlanks", " \t a b \t "}, ValueCase{"oneSpace", " "},
                                           ValueCase{"escapesWrittenByTheUser", "\\n \\s \\\\ \\q \\"},
                                           // 乗 is 81 5C: its second byte is a backslash, here before an 'n'.
                                           ValueCase{"trailByteBackslash", gbkText("乗n乗")},
                                           ValueCase{"equalsAndBrackets", "=[x]=;#"},
                                           ValueCase{"everyByte", everyByte()}),
                         [](const auto &info) { return std::string(info.param.name); });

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
