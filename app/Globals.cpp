/*
 * Defines the two shared globals; both start empty.
 */
#include "Globals.h"

std::unique_ptr<platform::TtsEngine> ttsEngine;
Text currentFileName;
