#pragma once

#include "IniFile.h"
#include "platform/Text.h"

#include <filesystem>
#include <string_view>

namespace platform {

// One setting of the program: where it lives in the settings file and the
// text it has when the file does not give one. The file is UTF-8 like every
// Linux configuration file; the program gets its values as GBK texts.
struct Setting {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};

// No setting needs more: a longer value in the settings file is not used,
// and the setting keeps its default.
inline constexpr size_t kMaxSettingBytes = 1024;

// Secrets: neither is ever logged or shown.
inline constexpr Setting kEntryKeySetting{"passwords", "entryKey", "晚风拂柳岸"};
inline constexpr Setting kTablePasswordSetting{"passwords", "tablePassword", "brivetonalmuskez"};

inline constexpr Setting kAboutAuthorNameSetting{"about", "authorName", "澄禾语音阅读器"};
inline constexpr Setting kAboutMailAddressSetting{"about", "mailAddress", "voicenote@example.org"};
inline constexpr Setting kFeedbackMailAddressSetting{"update", "feedbackMailAddress", "feedback@example.org"};
inline constexpr Setting kBlogPageAddressSetting{"update", "blogPageAddress", "https://example.org/voicenote/blog"};
inline constexpr Setting kUpdatePageAddressSetting{"update", "updatePageAddress",
                                                   "https://example.org/voicenote/update"};

// $XDG_CONFIG_HOME/voicenote/settings.ini, or ~/.config/voicenote/settings.ini
// when that variable is unset or not an absolute path. Empty when neither
// can be found; every setting then has its default.
std::filesystem::path settingsFilePath();

// The text the setting has when no settings file gives one. The tool that
// makes the supplied table, the tests and the benchmarks use it: they must
// not depend on whoever runs them.
Text defaultSettingText(const Setting &setting);

Text settingText(const IniFile &file, const Setting &setting);

// From the program's settings file, which is read once: settings do not
// change while the program runs, and the program never writes the file.
Text settingText(const Setting &setting);

inline Text entryKey() { return settingText(kEntryKeySetting); }
inline Text tablePassword() { return settingText(kTablePasswordSetting); }

} // namespace platform
