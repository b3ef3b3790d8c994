#pragma once

#include "platform/Speech.h"

#include <memory>

// The speech service the program runs on: espeak-ng, heard through Qt
// Multimedia. Call it once a QApplication exists.
std::unique_ptr<platform::SpeechService> makeSpeechService();
