#pragma once

#include "platform/Text.h"

namespace platform {

// The folder that holds the running executable, as a GBK text without a
// trailing separator. The program's own files lie there.
Text runDirectory();

} // namespace platform
