#include "FakePlatform.h"

#include "app/MainWindow.h"
#include "memo/MemoFile.h"
#include "memo/MemoWindow.h"
#include "platform/GbkCodec.h"

using platform::MessageAnswer;
using platform::WindowId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MemoWindowTest : public FakePlatformTest {
protected:
    MemoWindowTest()
    {
        gui.bindings = mainWindowBindings();
        fake::FormWindow memo(log);
        memo.dates["memoDateBox"].date = {2026, 12, 14};
        gui.formTemplates.emplace(WindowId::Memo, memo);
    }

    Text stored(std::string_view key) { return ini.readIniValue(path, gbkText(kMemoSection), gbkText(key)).value(); }
    void storeMemo(const std::string &utf8Text, const std::string &utf8Date)
    {
        system.files[path] = gbkText("[备忘录]\n备忘录=" + utf8Text + "\n提示日期=" + utf8Date + "\n");
    }

    // Opens the window from the tools menu and runs what the user does in it.
    void openMemo(fake::Gui::UserScript script)
    {
        gui.whileOpen(WindowId::Memo, std::move(script));
        gui.chooseMenuItem("备忘录");
    }

    // Opens the window, types the text and presses "确定", answering the
    // message; what the window showed on opening, and whether it was still
    // open after the click.
    struct Save {
        Text shown;
        bool openAfterClick = false;
    };
    Save typeAndSave(const Text &text)
    {
        Save save;
        openMemo([&](fake::FormWindow &window) {
            save.shown = window.controlText("memoTextBox");
            window.texts["memoTextBox"] = text;
            gui.scriptedAnswers.push_back(MessageAnswer::Ok);
            gui.clickButton("okButton");
            save.openAfterClick = gui.isOpen(WindowId::Memo);
        });
        return save;
    }

    const Text path = memoIniPath();
};

TEST_F(MemoWindowTest, FirstUseOpensEmptyAndOkMakesTheFile)
{
    const Save save = typeAndSave(gbkText("买菜"));

    EXPECT_EQ(save.shown, "");
    EXPECT_FALSE(save.openAfterClick);
    EXPECT_EQ(system.files.at(path), gbkText("[备忘录]\n备忘录=买菜\n提示日期=2026年12月14日\n"));
    EXPECT_THAT(log.matching("messageBox"), ElementsAre("messageBox 备忘录更新成功!"));
    EXPECT_THAT(gui.messageButtons, ElementsAre(platform::MessageButtons::Ok));
    EXPECT_THAT(gui.messageTitles, ElementsAre(""));
    EXPECT_THAT(log.matching("closeByFrame"), IsEmpty());
}

TEST_F(MemoWindowTest, OpeningShowsTheStoredText)
{
    storeMemo("交房租", "2026年1月1日");
    EXPECT_EQ(typeAndSave(gbkText("交房租")).shown, gbkText("交房租"));
}

TEST_F(MemoWindowTest, EmptyTextIsStoredWithTheDate)
{
    storeMemo("交房租", "2026年1月1日");
    typeAndSave("");

    EXPECT_EQ(system.files.at(path), gbkText("[备忘录]\n备忘录=\n提示日期=2026年12月14日\n"));
}

// The date box keeps its own start: the stored date is not shown, and "确定"
// replaces it with whatever the box shows.
TEST_F(MemoWindowTest, OkStoresTheBoxsDateOverTheStoredOne)
{
    storeMemo("交房租", "2026年1月1日");
    gui.formTemplates.at(WindowId::Memo).dates["memoDateBox"].date = {2027, 3, 9};
    typeAndSave(gbkText("交房租"));

    EXPECT_EQ(stored(kReminderDateKey), gbkText("2027年3月9日"));
}

TEST_F(MemoWindowTest, CancelWritesNothing)
{
    storeMemo("交房租", "2026年1月1日");
    const ByteSet before = system.files.at(path);
    openMemo([&](fake::FormWindow &window) {
        window.texts["memoTextBox"] = gbkText("别的");
        gui.clickButton("cancelButton");
        EXPECT_FALSE(gui.isOpen(WindowId::Memo));
    });

    EXPECT_EQ(system.files.at(path), before);
    EXPECT_THAT(log.matching("writeFile"), IsEmpty());
    EXPECT_THAT(log.matching("messageBox"), IsEmpty());
    EXPECT_EQ(typeAndSave(gbkText("交房租")).shown, gbkText("交房租"));
}

TEST_F(MemoWindowTest, ClosingByTheFrameWritesNothing)
{
    openMemo([](fake::FormWindow &window) { window.texts["memoTextBox"] = gbkText("别的"); });

    EXPECT_THAT(log.matching("closeByFrame"), ElementsAre("closeByFrame memo"));
    EXPECT_EQ(system.files.count(path), 0u);
}

TEST_F(MemoWindowTest, LineBreaksComeBackExactly)
{
    const Text text = gbkText("第一行\n第二行\r\n\n  缩进\t和空格 \n");
    typeAndSave(text);

    EXPECT_EQ(typeAndSave(text).shown, text);
    const ByteSet &file = system.files.at(path);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3) << "one line a key and one for the section";
}

TEST_F(MemoWindowTest, OtherSectionsAndKeysAreKept)
{
    system.files[path] = gbkText("; 我的备忘\n[其他]\n键=值\n[备忘录]\n备忘录=旧的\n颜色=红\n提示日期=2026年1月1日\n");
    typeAndSave(gbkText("新的"));

    EXPECT_EQ(system.files.at(path),
              gbkText("; 我的备忘\n[其他]\n键=值\n[备忘录]\n备忘录=新的\n颜色=红\n提示日期=2026年12月14日\n"));
}

// A save that cannot be written says so and keeps the window, with what was
// typed, open; the previous memo stays whole, text and date together.
TEST_F(MemoWindowTest, FailedSaveKeepsTheWindowAndThePreviousMemo)
{
    storeMemo("交房租", "2026年1月1日");
    const ByteSet before = system.files.at(path);
    system.unwritable.insert(path);
    openMemo([&](fake::FormWindow &window) {
        window.texts["memoTextBox"] = gbkText("新的");
        gui.scriptedAnswers.push_back(MessageAnswer::Ok);
        gui.clickButton("okButton");
        EXPECT_TRUE(gui.isOpen(WindowId::Memo));
        EXPECT_EQ(window.controlText("memoTextBox"), gbkText("新的"));
    });

    EXPECT_THAT(log.matching("messageBox"), ElementsAre("messageBox 备忘录保存失败!"));
    EXPECT_THAT(gui.messageButtons, ElementsAre(platform::MessageButtons::Ok));
    EXPECT_THAT(log.matching("closeByFrame"), ElementsAre("closeByFrame memo"));
    EXPECT_EQ(system.files.at(path), before);
}

// A memo file that is there but cannot be read is not taken for a missing
// one: the window says so and opens empty, and "确定" does not replace the
// file with what was typed.
TEST_F(MemoWindowTest, AMemoFileThatCannotBeReadIsSaidSoAndKept)
{
    storeMemo("交房租", "2026年1月1日");
    const ByteSet before = system.files.at(path);
    system.unreadable.insert(path);
    testing::internal::CaptureStderr();
    gui.scriptedAnswers.push_back(MessageAnswer::Ok);
    openMemo([&](fake::FormWindow &window) {
        EXPECT_EQ(window.controlText("memoTextBox"), "");
        window.texts["memoTextBox"] = gbkText("新的");
        gui.scriptedAnswers.push_back(MessageAnswer::Ok);
        gui.clickButton("okButton");
        EXPECT_TRUE(gui.isOpen(WindowId::Memo));
    });
    testing::internal::GetCapturedStderr();

    EXPECT_THAT(log.matching("messageBox"), ElementsAre("messageBox 备忘录读取失败!", "messageBox 备忘录保存失败!"));
    EXPECT_EQ(system.files.at(path), before);
}

TEST_F(MemoWindowTest, TextAndDateAreWrittenInOneReplacement)
{
    typeAndSave(gbkText("买菜"));
    EXPECT_THAT(log.matching("writeFile"), ElementsAre("writeFile " + gbk::toUtf8(path)));
}

class MemoMenuItemTest : public MemoWindowTest, public ::testing::WithParamInterface<const char *> {};

// The tray's "密码管理" opens the memo window too, as "打开备忘录" does.
TEST_P(MemoMenuItemTest, LoadsTheMemoWindow)
{
    storeMemo("交房租", "2026年1月1日");
    Text shown;
    gui.whileOpen(WindowId::Memo, [&](fake::FormWindow &window) { shown = window.controlText("memoTextBox"); });
    gui.chooseMenuItem(GetParam());

    EXPECT_THAT(log.matching("loadWindow"), ElementsAre("loadWindow memo"));
    EXPECT_EQ(shown, gbkText("交房租"));
}

INSTANTIATE_TEST_SUITE_P(MainWindowMenus, MemoMenuItemTest, ::testing::Values("备忘录", "打开备忘录", "密码管理"));

} // namespace
