#pragma once

#include "IniFile.h"
#include "platform/Configuration.h"

#include <filesystem>

namespace platform {

// No setting needs more: a longer value in the settings file is not used,
// and the setting keeps its default.
inline constexpr size_t kMaxSettingBytes = 1024;

// $XDG_CONFIG_HOME/voicenote/settings.ini, or ~/.config/voicenote/settings.ini
// when that variable is unset or not an absolute path. Empty when neither
// can be found; every setting then has its default.
std::filesystem::path settingsFilePath();

// The setting as the file gives it, or its default. The file is UTF-8 like
// every Linux configuration file; the value comes back as a GBK text.
Text settingText(const IniFile &file, const Setting &setting);

} // namespace platform
