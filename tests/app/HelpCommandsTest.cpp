/*
 * Tests the help menu's commands on the fake platform: the about box's text and title, the update
 * window's links and fetched page, and the calculator launch.
 */
#include "FakePlatform.h"

#include "app/MainWindow.h"
#include "platform/GbkCodec.h"

using ::testing::ElementsAre;

namespace {

class HelpCommandsTest : public FakePlatformTest {
protected:
    // With no side window open, chooseMenuItem falls back to these bindings, so each menu choice
    // below reaches the main window's handlers.
    HelpCommandsTest() { gui.bindings = mainWindowBindings(); }
};

// The author and the address come from the settings, which have their own
// when the user's give none.
TEST_F(HelpCommandsTest, AboutBoxHasFourLinesAndItsOwnTitle)
{
    // Each message box takes the next scripted answer, and the fake throws when none is queued, so
    // one answer goes in before each menu choice.
    gui.scriptedAnswers.push_back(platform::MessageAnswer::Ok);
    gui.chooseMenuItem("关于");
    // The setting changes between the two choices, so the first box shows the default author and
    // the second the configured one.
    configuration.set(platform::kAboutAuthorNameSetting, gbkText("某人"));
    gui.scriptedAnswers.push_back(platform::MessageAnswer::Ok);
    gui.chooseMenuItem("关于");
    // The log turns GBK text into UTF-8, so the expected lines are written as plain literals.
    EXPECT_THAT(log.calls, ElementsAre("messageBox 澄禾语音阅读器2.1\r\n作者：澄禾语音阅读器\r\n"
                                       "E mail：voicenote@example.org\r\n感谢您的支持",
                                       "messageBox 澄禾语音阅读器2.1\r\n作者：某人\r\n"
                                       "E mail：voicenote@example.org\r\n感谢您的支持"));
    // Titles are kept as the raw text passed in, hence the comparison with gbkText.
    EXPECT_THAT(gui.messageTitles, ElementsAre(gbkText("关于"), gbkText("关于")));
}

TEST_F(HelpCommandsTest, UpdateWindowLinksToTheSettingsAndShowsThePageEachTime)
{
    // Each opening takes one script queued by whileOpen, so a script is queued on every pass
    // before the menu choice that loads the window.
    for (int opening = 0; opening < 2; ++opening) {
        // The script runs inside loadWindow after the window's created handler, so the link
        // targets and the fetch are already set when it looks.
        gui.whileOpen(platform::WindowId::Update, [&](fake::FormWindow &window) {
            EXPECT_EQ(window.linkTargets.at("feedbackLink"), "mailto:feedback@example.org");
            EXPECT_EQ(window.linkTargets.at("blogLink"), "https://example.org/voicenote/blog");
            ASSERT_TRUE(window.pendingFetch);
            EXPECT_EQ(window.pendingFetch->address, "https://example.org/voicenote/update");
            platform::WebPage page;
            page.reached = true;
            page.body = "<p>\xe6\x96\xb0\xe7\x89\x88</p>"; // 新版
            // Answering clears the pending fetch before the callback runs, so each fetch is
            // answered once.
            window.answerFetch(page);
            EXPECT_EQ(window.htmls.at("updateView"), gbkText("<p>新版</p>"));
        });
        gui.chooseMenuItem("升级");
    }
    EXPECT_THAT(log.matching("loadWindow"), ElementsAre("loadWindow update", "loadWindow update"));
    // Only the user closes it.
    EXPECT_THAT(log.matching("closeByFrame"), ElementsAre("closeByFrame update", "closeByFrame update"));
}

TEST_F(HelpCommandsTest, UnreachableUpdatePageLeavesTheViewAlone)
{
    gui.whileOpen(platform::WindowId::Update, [&](fake::FormWindow &window) {
        // A page left as constructed, without reached set, is answered.
        window.answerFetch(platform::WebPage());
        EXPECT_TRUE(window.htmls.empty());
    });
    gui.chooseMenuItem("升级");
    // No scripted answer is queued, so any message box would also have thrown.
    EXPECT_TRUE(log.matching("messageBox").empty());
}

TEST_F(HelpCommandsTest, CalculatorStartsEveryTime)
{
    gui.chooseMenuItem("计算器");
    gui.chooseMenuItem("计算器");
    // Every choice starts the program again, with no check for one already running.
    EXPECT_THAT(log.calls, ElementsAre("runExternalProgram calc", "runExternalProgram calc"));
}

} // namespace
