/*
 * Joins the run directory and the table's file name with a slash between them.
 */
#include "EntryTablePath.h"

#include "platform/GbkCodec.h"
#include "platform/Services.h"

namespace passwords {

Text entryTablePath() { return platform::configuration().runDirectory() + gbkText("/配置库.edb"); }

} // namespace passwords
