#pragma once

// Reading the editor's text aloud with the voice chosen in the voice box.
void createTtsEngine();
void loadVoiceList();
void onReadButton();
void onPauseButton();
