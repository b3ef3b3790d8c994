/*
 * Tests how the speech reader fills the voice box from the engine, how readiness gates that, and
 * which engine calls reading and pausing make.
 */
#include "FakePlatform.h"

#include "app/MainWindow.h"
#include "app/SpeechReader.h"
#include "platform/GbkCodec.h"

using ::testing::ElementsAre;

namespace {

class SpeechReaderTest : public FakePlatformTest {
protected:
    // Voices and readiness go in before createTtsEngine, which builds the engine from them;
    // loadStartWindow runs the main window's created handler, and the log is then cleared so a
    // test sees only its own calls.
    void startWithVoices(TextArray voices, int readiness = 1)
    {
        speech.voices = std::move(voices);
        speech.readiness = readiness;
        createTtsEngine();
        gui.loadStartWindow(platform::WindowId::Main, mainWindowBindings());
        log.calls.clear();
    }
};

TEST_F(SpeechReaderTest, ListsTheVoicesAndMakesTheLastOneCurrent)
{
    startWithVoices({"A", "B", "C"});
    EXPECT_THAT(gui.voiceBoxControl.items, ElementsAre("A", "B", "C"));
    // With three voices the last one is index 2.
    EXPECT_EQ(gui.voiceBoxControl.current, 2);
    EXPECT_EQ(speech.selectedVoice, "C");
}

TEST_F(SpeechReaderTest, AnEngineThatIsNotReadyListsNothingAndSelectsAnEmptyName)
{
    // Each value other than 1 is checked as not ready.
    for (int readiness : {0, 2, -1}) {
        SCOPED_TRACE(readiness);
        // The fixture is shared by every pass, so its log, box and engine are reset each time.
        log.calls.clear();
        gui.voiceBoxControl.items.clear();
        speech.voices = {"A"};
        speech.readiness = readiness;
        createTtsEngine();
        loadVoiceList();

        EXPECT_TRUE(log.matching("listVoices").empty());
        EXPECT_TRUE(gui.voiceBoxControl.items.empty());
        // The count less one, that is no item at all.
        EXPECT_THAT(log.matching("setComboCurrent"), ElementsAre("setComboCurrent -1"));
        // An empty voice name is still passed to the engine, which shows as the trailing space.
        EXPECT_THAT(log.matching("selectVoice"), ElementsAre("selectVoice "));
    }
}

TEST_F(SpeechReaderTest, ReadingAnEmptyEditorStillSpeaks)
{
    startWithVoices({"A", "B", "C"});
    gui.clickButton("readButton");
    // Even with no text, the voice and the rate go in before the speak call, in that order.
    EXPECT_THAT(log.calls, ElementsAre("selectVoice C", "setSpeechRate -2", "speak 0 "));
}

TEST_F(SpeechReaderTest, PickingAVoiceTakesEffectOnlyWhenReading)
{
    startWithVoices({"A", "B", "C"});
    gui.editorControl.content = gbkText("你好，世界\r\nsecond line");
    // Setting the box's index directly calls no handler, and pausing does not read it.
    gui.voiceBoxControl.current = 1;
    gui.clickButton("pauseButton");
    EXPECT_EQ(speech.selectedVoice, "C");
    log.calls.clear();

    gui.clickButton("readButton");
    // Reading selects the box's current voice, then speaks the editor's text, logged in UTF-8.
    EXPECT_THAT(log.calls, ElementsAre("selectVoice B", "setSpeechRate -2", "speak 0 你好，世界\r\nsecond line"));
}

TEST_F(SpeechReaderTest, PauseWithNothingSpokenStillPauses)
{
    startWithVoices({"A"});
    gui.clickButton("pauseButton");
    EXPECT_THAT(log.calls, ElementsAre("pauseSpeaking"));
}

} // namespace
