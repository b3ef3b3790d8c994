/*
 * Builds the settings file path under the user's configuration folder and reads one setting from a
 * parsed IniFile, giving the setting's default when the key is absent or too long, and converting
 * the file's UTF-8 value to GBK.
 */
#include "Settings.h"

#include "platform/GbkCodec.h"
#include "platform/files/UserFolders.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

std::filesystem::path settingsFilePath()
{
    const std::filesystem::path folder = userFolder("XDG_CONFIG_HOME", ".config");
    if (folder.empty())
        return {};
    return folder / "voicenote" / "settings.ini";
}

Text settingText(const IniFile &file, const Setting &setting)
{
    const std::optional<std::string> value = file.value(setting.section, setting.key);
    if (!value)
        return defaultSettingText(setting);
    // The limit counts the UTF-8 bytes as stored in the file, before conversion, so a value's GBK
    // length may differ from what was measured.
    if (value->size() > kMaxSettingBytes) {
        // Told by name only: the value may be a secret.
        std::fprintf(stderr, "settings: [%.*s] %.*s is longer than %zu bytes; its default is used\n",
                     static_cast<int>(setting.section.size()), setting.section.data(),
                     static_cast<int>(setting.key.size()), setting.key.data(), kMaxSettingBytes);
        return defaultSettingText(setting);
    }
    return gbk::fromUtf8(*value);
}

} // namespace platform
