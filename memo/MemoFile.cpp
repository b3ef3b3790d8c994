#include "MemoFile.h"

#include "platform/GbkCodec.h"
#include "platform/settings/RunDirectory.h"

Text memoIniPath() { return platform::runDirectory() + gbkText("/备忘录.ini"); }
