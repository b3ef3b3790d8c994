#include "FakePlatform.h"

#include "app/MainWindow.h"
#include "platform/GbkCodec.h"

#include <cstdlib>

using ::testing::ElementsAre;

namespace {

class HelpCommandsTest : public FakePlatformTest {
protected:
    HelpCommandsTest()
    {
        // The about text takes its author and address from the settings;
        // an empty configuration folder gives the built-in ones.
        setenv("XDG_CONFIG_HOME", "/nonexistent-voicenote-config", 1);
        gui.bindings = mainWindowBindings();
    }
};

TEST_F(HelpCommandsTest, AboutBoxHasFourLinesAndItsOwnTitle)
{
    gui.scriptedAnswers.push_back(platform::MessageAnswer::Ok);
    gui.chooseMenuItem("关于");
    EXPECT_THAT(log.calls, ElementsAre("messageBox 澄禾语音阅读器2.1\r\n作者：澄禾语音阅读器\r\n"
                                       "E mail：voicenote@example.org\r\n感谢您的支持"));
    EXPECT_THAT(gui.messageTitles, ElementsAre(gbkText("关于")));
}

TEST_F(HelpCommandsTest, UpdateOpensItsWindowEachTime)
{
    gui.chooseMenuItem("升级");
    gui.destroyWindow(platform::WindowId::Update);
    gui.chooseMenuItem("升级");
    EXPECT_THAT(log.matching("loadWindow"), ElementsAre("loadWindow update", "loadWindow update"));
}

TEST_F(HelpCommandsTest, CalculatorStartsEveryTime)
{
    gui.chooseMenuItem("计算器");
    gui.chooseMenuItem("计算器");
    EXPECT_THAT(log.calls, ElementsAre("runExternalProgram calc", "runExternalProgram calc"));
}

} // namespace
