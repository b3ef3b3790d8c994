/*
 * Converts a setting's UTF-8 default into the program's GBK text.
 */
#include "Configuration.h"

#include "GbkCodec.h"

namespace platform {

Text defaultSettingText(const Setting &setting) { return gbk::fromUtf8(std::string(setting.defaultValue)); }

} // namespace platform
