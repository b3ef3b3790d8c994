#pragma once

#include "platform/Speech.h"
#include "platform/Text.h"

#include <memory>

// The values that outlive a handler, from start-up to exit.
extern std::unique_ptr<platform::TtsEngine> ttsEngine;
// The file last loaded with "打开"; "保存" writes back to it.
extern Text currentFileName;
