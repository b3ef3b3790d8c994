/*
 * Drives the editor's menu commands and events through the main window's bindings on the fake
 * platform. Each test then checks the fake editor's text, selection, formats and status bar, and
 * the log of platform calls. Menu items are chosen by their labels, and texts are GBK bytes made
 * with gbkText, so selections and lengths are counted in bytes. gtest builds a new fixture for
 * each test, so no state carries over between tests.
 */
#include "FakePlatform.h"

#include "app/EditorCommands.h"
#include "app/Globals.h"
#include "app/MainWindow.h"
#include "platform/GbkCodec.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class EditorCommandsTest : public FakePlatformTest {
protected:
    EditorCommandsTest() { gui.bindings = mainWindowBindings(); }
};

TEST_F(EditorCommandsTest, TextChangeRecoloursAndShowsTheCounts)
{
    gui.editorControl.content = gbkText("第一行\n第二行");
    // Each channel is drawn with randomNumber(0, 255), in the order red, green, blue, as the
    // expected colour shows.
    system.randomNumbers = {0, 128, 255};
    gui.bindings.editorTextChanged();

    ASSERT_EQ(gui.editorControl.colourFormats.size(), 1u);
    const platform::FontSpec &spec = gui.editorControl.colourFormats[0];
    EXPECT_EQ(spec.fontName, gbkText("宋体"));
    EXPECT_EQ(spec.fontSize, 9);
    EXPECT_EQ(spec.colour, platform::rgbColour(0, 128, 255));
    // rgbColour puts red in the low byte: 0 + 128 × 256 + 255 × 65536 = 0xFF8000.
    EXPECT_EQ(spec.colour, 0xFF8000u);
    EXPECT_THAT(log.matching("randomNumber"),
                ElementsAre("randomNumber 0 255", "randomNumber 0 255", "randomNumber 0 255"));
    // Two lines and seven characters. The newline counts as one and each Chinese character as one,
    // though the text is 13 bytes.
    EXPECT_EQ(gui.statusBarControl.parts[0], gbkText("行 2               文本长度 7"));
}

struct DeleteCase {
    const char *name;
    Text before;
    int selectionStart;
    int selectionLength;
    Text after;
};

class DeleteCommandTest : public EditorCommandsTest, public ::testing::WithParamInterface<DeleteCase> {};

// Delete first removes any selection, then the last whole character of what remains. For example,
// ab你好cd with the four-byte selection on 你好 becomes abcd, then abc.
TEST_P(DeleteCommandTest, DropsTheSelectionThenTheLastWholeCharacter)
{
    const DeleteCase &c = GetParam();
    gui.editorControl.content = c.before;
    gui.editorControl.selectionStartByte = c.selectionStart;
    gui.editorControl.selectionLengthBytes = c.selectionLength;
    gui.chooseMenuItem("删除");
    EXPECT_EQ(gui.editorControl.content, c.after);
    // The selection delete is the first platform call even when nothing is selected.
    EXPECT_EQ(log.calls.front(), "editorDeleteSelection");
}

// Empty text stays empty without error. A character of several bytes, including the emoji's
// sequence, is removed as one.
INSTANTIATE_TEST_SUITE_P(Texts, DeleteCommandTest,
                         ::testing::Values(DeleteCase{"asciiEnd", "abc", 0, 0, "ab"},
                                           DeleteCase{"chineseEnd", gbkText("你好"), 0, 0, gbkText("你")},
                                           DeleteCase{"selectionThenLast", gbkText("ab你好cd"), 2, 4,
                                                      "ab"
                                                      "c"},
                                           // The trail byte 0x5C ('\') of 乗 must not be taken for ASCII.
                                           DeleteCase{"trailByteLooksAscii", "x\x81\x5C", 0, 0, "x"},
                                           DeleteCase{"fourByteCharacter", gbkText("a😀"), 0, 0, "a"},
                                           DeleteCase{"empty", "", 0, 0, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorCommandsTest, ClearEmptiesTheTextAndLeavesTheFileName)
{
    // No answer is scripted: a question would fail the test.
    gui.editorControl.content = "text";
    // The file name must survive the clear, and no question is asked first.
    currentFileName = "/notes.txt";
    gui.chooseMenuItem("清空");
    EXPECT_EQ(gui.editorControl.content, "");
    EXPECT_EQ(currentFileName, "/notes.txt");
}

// Clearing or deleting by mistake loses nothing: one undo brings back the
// whole text, selection and last character alike.
TEST_F(EditorCommandsTest, OneUndoTakesBackClearAndDelete)
{
    // Both commands start from the same text and selection, so each must leave exactly one undo
    // step.
    for (const char *item : {"清空", "删除"}) {
        gui.editorControl.setText(gbkText("ab你好cd"));
        gui.editorControl.selectionStartByte = 2;
        gui.editorControl.selectionLengthBytes = 4;
        gui.chooseMenuItem(item);
        // Makes sure the command really changed the text, so the undo check cannot pass trivially.
        ASSERT_NE(gui.editorControl.content, gbkText("ab你好cd")) << item;
        gui.chooseMenuItem("撤销");
        EXPECT_EQ(gui.editorControl.content, gbkText("ab你好cd")) << item;
        // After a single undo nothing remains to undo.
        EXPECT_TRUE(gui.editorControl.undoTexts.empty()) << item;
    }
}

TEST_F(EditorCommandsTest, SelectAllWritesTheByteLengthFromTheCaret)
{
    // Ten characters of two bytes each: 20 bytes.
    gui.editorControl.content = gbkText("一二三四五六七八九十");
    gui.editorControl.selectionStartByte = 4;
    gui.chooseMenuItem("全选");
    // The command asks for the whole byte length, 20, from the caret at 4. The fake editor ends
    // with 16, the bytes after the caret.
    EXPECT_THAT(log.calls, ElementsAre("editorSetSelectionLength 20"));
    EXPECT_EQ(gui.editorControl.selectionStartByte, 4);
    EXPECT_EQ(gui.editorControl.selectionLengthBytes, 16);
}

TEST_F(EditorCommandsTest, TimeAndDateHaveNoLeadingZeros)
{
    // Hour 9 and minute 5 come out unpadded. Seconds are not shown, and the clock is read once.
    system.clock = {2027, 3, 7, 9, 5, 59};
    gui.chooseMenuItem("时间/日期");
    EXPECT_EQ(gui.statusBarControl.parts[1], "9:5  2027-3-7");
    EXPECT_THAT(log.matching("now"), ElementsAre("now"));
}

TEST_F(EditorCommandsTest, ConfirmedFontDialogFormatsTheSelection)
{
    // The answer runs: confirmed, then path, font name, size and colour. A font dialog ignores the
    // path.
    gui.commonDialogControl.answers = {{true, "", gbkText("黑体"), 14, platform::rgbColour(1, 2, 3)}};
    gui.chooseMenuItem("字体设置");
    EXPECT_EQ(gui.commonDialogControl.kind, platform::DialogKind::Font);
    ASSERT_EQ(gui.editorControl.fontFormats.size(), 1u);
    EXPECT_EQ(gui.editorControl.fontFormats[0].fontName, gbkText("黑体"));
    EXPECT_EQ(gui.editorControl.fontFormats[0].fontSize, 14);
    EXPECT_EQ(gui.editorControl.fontFormats[0].colour, platform::rgbColour(1, 2, 3));
}

TEST_F(EditorCommandsTest, CancelledDialogsChangeNothing)
{
    // A refused answer still carries a font, so only the refusal keeps it from being applied.
    gui.commonDialogControl.answers = {{false, "", gbkText("黑体"), 14, 0}};
    gui.colourDialogControl.confirms = false;
    gui.chooseMenuItem("字体设置");
    gui.chooseMenuItem("背景颜色");
    EXPECT_TRUE(gui.editorControl.fontFormats.empty());
    // No background colour was ever set on the editor.
    EXPECT_FALSE(gui.editorControl.background.has_value());
}

TEST_F(EditorCommandsTest, ConfirmedColourDialogSetsTheBackground)
{
    gui.colourDialogControl.confirms = true;
    gui.colourDialogControl.chosen = platform::rgbColour(200, 220, 240);
    gui.chooseMenuItem("背景颜色");
    EXPECT_EQ(gui.editorControl.background, platform::rgbColour(200, 220, 240));
}

// A released key changes nothing; a selection change keeps the next ones
// reported; a right click opens the edit menu at the mouse, wherever in the
// editor it was.
TEST_F(EditorCommandsTest, EditorEvents)
{
    gui.editorControl.content = "abc";
    // A key release leaves both the log and the text untouched.
    gui.bindings.editorKeyReleased(65, 0);
    EXPECT_THAT(log.calls, IsEmpty());
    EXPECT_EQ(gui.editorControl.content, "abc");

    gui.bindings.editorSelectionChanged();
    gui.bindings.editorRightClick(2, 10, 20);
    // Only these two calls happen: selection reporting is re-armed with 1, and the edit menu pops
    // up at the mouse.
    EXPECT_THAT(log.calls, ElementsAre("editorNotifySelection 1", "popUpMenu edit mouse"));
}

} // namespace
