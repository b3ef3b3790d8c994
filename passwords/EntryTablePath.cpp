#include "EntryTablePath.h"

#include "platform/GbkCodec.h"
#include "platform/settings/RunDirectory.h"

namespace passwords {

Text entryTablePath() { return platform::runDirectory() + gbkText("/配置库.edb"); }

} // namespace passwords
