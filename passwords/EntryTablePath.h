#pragma once

#include "platform/Text.h"

namespace passwords {

// "配置库.edb" in the run directory. The file is supplied beside the program
// and never made by it.
Text entryTablePath();

} // namespace passwords
