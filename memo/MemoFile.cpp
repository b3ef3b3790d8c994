/*
 * Builds the memo INI path from the configured run directory.
 */
#include "MemoFile.h"

#include "platform/GbkCodec.h"
#include "platform/Services.h"

Text memoIniPath() { return platform::configuration().runDirectory() + gbkText("/备忘录.ini"); }
