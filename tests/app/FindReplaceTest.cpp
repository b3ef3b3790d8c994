/*
 * Checks the find, replace and go-to windows on the fake platform. Each test registers with
 * whileOpen what to do once a window opens: fill its boxes with GBK text, press a key or click a
 * button, and record whether the window stayed open. Only then does it choose the menu item that
 * opens the window. Afterwards it checks the editor's content or selection and the logged message
 * boxes and window calls.
 */
#include "FakePlatform.h"

#include "app/MainWindow.h"
#include "platform/GbkCodec.h"

using platform::MessageAnswer;
using platform::WindowId;
using ::testing::ElementsAre;

namespace {

class FindReplaceTest : public FakePlatformTest {
protected:
    FindReplaceTest()
    {
        gui.bindings = mainWindowBindings();
        // The replace window's template gives caseBox two choices, index 0 区分大小写 and index 1
        // 不区分大小写, with 0 selected.
        fake::FormWindow replace(log);
        replace.comboBox("caseBox").addItem(gbkText("区分大小写"));
        replace.comboBox("caseBox").addItem(gbkText("不区分大小写"));
        replace.comboBox("caseBox").setCurrentIndex(0);
        gui.formTemplates.emplace(WindowId::Replace, replace);
        // Drops the calls logged while building the template, so each test sees only its own
        // calls.
        log.calls.clear();
    }

    // Opens the find window, types the needle and presses the key; whether
    // the window was still open after the key.
    bool typeAndSearch(const std::string &utf8Needle, int keyCode = platform::kEnterKey, int keyState = 0)
    {
        bool openAfterKey = false;
        gui.whileOpen(WindowId::Find, [&](fake::FormWindow &window) {
            window.texts["findTextBox"] = gbkText(utf8Needle);
            gui.pressKey("findTextBox", keyCode, keyState);
            // Read inside the callback, while the window is still running.
            openAfterKey = gui.isOpen(WindowId::Find);
        });
        gui.chooseMenuItem("寻找");
        return openAfterKey;
    }

    // Opens the replace window, fills it in and clicks "替换"; whether the
    // window was still open after the click.
    bool replace(const std::string &utf8Search, const std::string &utf8Replacement, int caseChoice)
    {
        bool openAfterClick = false;
        gui.whileOpen(WindowId::Replace, [&](fake::FormWindow &window) {
            window.texts["searchTextBox"] = gbkText(utf8Search);
            window.texts["replacementBox"] = gbkText(utf8Replacement);
            window.comboBox("caseBox").setCurrentIndex(caseChoice);
            // An OK for whichever message the click shows, success or failure.
            gui.scriptedAnswers.push_back(MessageAnswer::Ok);
            gui.clickButton("replaceButton");
            openAfterClick = gui.isOpen(WindowId::Replace);
        });
        gui.chooseMenuItem("文本替换");
        return openAfterClick;
    }
};

TEST_F(FindReplaceTest, FindSelectsTheFirstOccurrenceAndCloses)
{
    gui.editorControl.content = gbkText("语音阅读，阅读文本");
    // Shift and Ctrl do not change what Enter does.
    for (int keyState : {0, 1, 2}) { // plain, with Shift, with Ctrl
        EXPECT_FALSE(typeAndSearch("阅读", platform::kEnterKey, keyState));
        // 语音 takes four bytes, so the first 阅读 starts at byte 4 and is four bytes long.
        EXPECT_EQ(gui.editorControl.selectionStartByte, 4);
        EXPECT_EQ(gui.editorControl.selectionLengthBytes, 4);
    }
}

TEST_F(FindReplaceTest, FindAtTheVeryStart)
{
    gui.editorControl.content = "abc abc";
    // Find ignores case: ABC matches abc at byte 0, the first of the two occurrences.
    typeAndSearch("ABC");
    EXPECT_EQ(gui.editorControl.selectionStartByte, 0);
    EXPECT_EQ(gui.editorControl.selectionLengthBytes, 3);
}

TEST_F(FindReplaceTest, NotFoundKeepsTheWindowOpen)
{
    // An empty editor and a text without the needle fail in the same way.
    for (const char *text : {"", "something else"}) {
        gui.editorControl.content = text;
        gui.scriptedAnswers.push_back(MessageAnswer::Ok);
        EXPECT_TRUE(typeAndSearch("needle"));
    }
    EXPECT_THAT(log.matching("messageBox"), ElementsAre("messageBox 寻找失败!", "messageBox 寻找失败!"));
}

TEST_F(FindReplaceTest, OtherKeysStartNoSearch)
{
    gui.editorControl.content = "needle";
    // Only kEnterKey searches. With any of these keys the window stays open and nothing is
    // selected.
    for (int key : {10, 65, 0x01000004})
        EXPECT_TRUE(typeAndSearch("needle", key));
    EXPECT_EQ(gui.editorControl.selectionLengthBytes, 0);
}

TEST_F(FindReplaceTest, AsciiNeedleNeverMatchesInsideAChineseCharacter)
{
    // 乗 is 0x81 0x5C in GBK: its trail byte is a backslash.
    gui.editorControl.content = "\x81\x5C"
                                "a\\";
    typeAndSearch("\\");
    // The backslash at byte 1 is skipped, so the match is the one after 'a'.
    EXPECT_EQ(gui.editorControl.selectionStartByte, 3);
}

TEST_F(FindReplaceTest, FindNextDoesNothing)
{
    // Neither a window nor a message appears.
    gui.chooseMenuItem("寻找下一个");
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(FindReplaceTest, ReplaceEveryOccurrenceOnce)
{
    gui.editorControl.content = gbkText("猫和猫和猫");
    // Case choice 0. The window closes after a success.
    EXPECT_FALSE(replace("猫", "狗", 0));
    EXPECT_EQ(gui.editorControl.content, gbkText("狗和狗和狗"));
    // The message shows over the replace window, which closes after it.
    const std::vector<std::string> &calls = log.calls;
    // Guards the iterator arithmetic below.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(calls.end() - 2, calls.end()),
                ElementsAre("messageBox 替换成功!", "destroyWindow replace"));
}

TEST_F(FindReplaceTest, OneUndoTakesBackTheReplacement)
{
    gui.editorControl.setText(gbkText("猫和猫"));
    replace("猫", "狗", 0);
    gui.chooseMenuItem("撤销");
    // The three-part replacement is a single undo step.
    EXPECT_EQ(gui.editorControl.content, gbkText("猫和猫"));
}

TEST_F(FindReplaceTest, EmptyReplacementDeletes)
{
    gui.editorControl.content = "a-b-c";
    // An empty replacement removes each match.
    replace("-", "", 0);
    EXPECT_EQ(gui.editorControl.content, "abc");
}

struct CaseRuleCase {
    const char *name;
    // Index into caseBox: 0 distinguishes case, 1 ignores it.
    int caseChoice;
    const char *text;
    const char *search;
    const char *after; // nullptr: nothing matches under the rule
};

class ReplaceCaseRuleTest : public FindReplaceTest, public ::testing::WithParamInterface<CaseRuleCase> {};

TEST_P(ReplaceCaseRuleTest, CheckAndReplacementFollowTheChosenRule)
{
    const CaseRuleCase &c = GetParam();
    gui.editorControl.content = c.text;
    const bool openAfterClick = replace(c.search, "x", c.caseChoice);
    // A match brings the success message and a closed window. No match brings the not-found
    // message, and the window stays open for another try.
    if (c.after) {
        EXPECT_EQ(gui.editorControl.content, c.after);
        EXPECT_THAT(log.matching("messageBox"), ElementsAre("messageBox 替换成功!"));
        EXPECT_FALSE(openAfterClick);
    } else {
        EXPECT_EQ(gui.editorControl.content, c.text);
        EXPECT_THAT(log.matching("messageBox"), ElementsAre("messageBox 对不起!编辑框无法找到您要替换的文本!"));
        EXPECT_TRUE(openAfterClick);
    }
}

// Under 0 only the exact lowercase ab is replaced; under 1 every case form is.
INSTANTIATE_TEST_SUITE_P(Rules, ReplaceCaseRuleTest,
                         ::testing::Values(CaseRuleCase{"distinguishMatches", 0, "Ab ab AB", "ab", "Ab x AB"},
                                           CaseRuleCase{"distinguishOnlyOtherCase", 0, "AB Ab", "ab", nullptr},
                                           CaseRuleCase{"ignoreMatchesAll", 1, "Ab ab AB", "ab", "x x x"},
                                           CaseRuleCase{"ignoreFromFirstMatchOn", 1, "zz AB", "ab", "zz x"},
                                           CaseRuleCase{"ignoreNothing", 1, "zz", "ab", nullptr}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FindReplaceTest, TypedCaseTextDoesNothing)
{
    gui.editorControl.content = "ab";
    gui.whileOpen(WindowId::Replace, [&](fake::FormWindow &window) {
        window.texts["searchTextBox"] = "ab";
        // Index -1 selects no item. The click then does nothing, shows no message and keeps the
        // window open.
        window.comboBox("caseBox").setCurrentIndex(-1);
        gui.clickButton("replaceButton");
        EXPECT_TRUE(gui.isOpen(WindowId::Replace));
    });
    gui.chooseMenuItem("文本替换");
    EXPECT_EQ(gui.editorControl.content, "ab");
    EXPECT_TRUE(log.matching("messageBox").empty());
}

TEST_F(FindReplaceTest, CancelClosesTheReplaceWindow)
{
    gui.editorControl.content = "ab";
    // Cancel destroys the window itself rather than closing it through the frame.
    gui.whileOpen(WindowId::Replace, [&](fake::FormWindow &) { gui.clickButton("cancelButton"); });
    gui.chooseMenuItem("文本替换");
    EXPECT_THAT(log.matching("destroyWindow"), ElementsAre("destroyWindow replace"));
    EXPECT_TRUE(log.matching("closeByFrame").empty());
    EXPECT_EQ(gui.editorControl.content, "ab");
}

TEST_F(FindReplaceTest, GoToListsTheLineNumbersAndDoesNothingElse)
{
    gui.editorControl.content = "one\ntwo\nthree";
    gui.whileOpen(WindowId::GoToLine, [&](fake::FormWindow &window) {
        // One entry per line, numbered from 1, so three lines give 1, 2, 3.
        EXPECT_THAT(window.combos.at("lineNumberBox").items, ElementsAre("1", "2", "3"));
        log.calls.clear();
        gui.pressKey("lineNumberBox", platform::kEnterKey);
        gui.clickButton("goToButton");
        // Neither Enter nor the button logs any call.
        EXPECT_TRUE(log.calls.empty());
    });
    gui.chooseMenuItem("跳到");
    // Only the user closes it.
    EXPECT_THAT(log.calls, ElementsAre("closeByFrame goToLine"));
}

} // namespace
