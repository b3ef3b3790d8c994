#include "SpeechReader.h"

#include "Globals.h"
#include "platform/Services.h"

namespace {

// A slightly slower pace than the engine's normal one reads Chinese more clearly.
constexpr int kReadingRate = -2;
// The engine's default way of speaking a plain text.
constexpr int kSpeakPlainText = 0;

Text currentVoiceName()
{
    platform::ComboBox &voiceBox = platform::gui().mainWindow().voiceBox();
    return voiceBox.itemText(voiceBox.currentIndex());
}

} // namespace

void createTtsEngine() { ttsEngine = platform::speech().constructTtsEngine(); }

void loadVoiceList()
{
    platform::SpeechService &speech = platform::speech();
    platform::ComboBox &voiceBox = platform::gui().mainWindow().voiceBox();

    if (speech.isSpeechReady(*ttsEngine) == 1) {
        for (const Text &voice : speech.listVoices(*ttsEngine))
            voiceBox.addItem(voice);
    }
    // The last voice listed is the default; an empty box leaves no item current.
    voiceBox.setCurrentIndex(voiceBox.itemCount() - 1);
    speech.selectVoice(*ttsEngine, currentVoiceName());
}

void onReadButton()
{
    platform::SpeechService &speech = platform::speech();
    speech.selectVoice(*ttsEngine, currentVoiceName());
    speech.setSpeechRate(*ttsEngine, kReadingRate);
    // The text as it stands now, converted while it is spoken: a long text
    // starts as soon as a short one, and typing on changes nothing heard.
    speech.speak(*ttsEngine, kSpeakPlainText, platform::gui().mainWindow().editor().textSource());
}

void onPauseButton() { platform::speech().pauseSpeaking(*ttsEngine); }
