#pragma once

#include "Text.h"

#include <string_view>

namespace platform {

// One setting of the program: where it lives in the settings and the text it
// has when they give none. The defaults are UTF-8; the program gets every
// setting as a GBK text.
struct Setting {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};

// Secrets: neither is ever logged or shown.
inline constexpr Setting kEntryKeySetting{"passwords", "entryKey", "晚风拂柳岸"};
inline constexpr Setting kTablePasswordSetting{"passwords", "tablePassword", "brivetonalmuskez"};

inline constexpr Setting kAboutAuthorNameSetting{"about", "authorName", "澄禾语音阅读器"};
inline constexpr Setting kAboutMailAddressSetting{"about", "mailAddress", "voicenote@example.org"};
inline constexpr Setting kFeedbackMailAddressSetting{"update", "feedbackMailAddress", "feedback@example.org"};
inline constexpr Setting kBlogPageAddressSetting{"update", "blogPageAddress", "https://example.org/voicenote/blog"};
inline constexpr Setting kUpdatePageAddressSetting{"update", "updatePageAddress",
                                                   "https://example.org/voicenote/update"};

// The text the setting has when no settings give one. The tool that makes
// the supplied table, the tests and the benchmarks use it: they must not
// depend on whoever runs them.
Text defaultSettingText(const Setting &setting);

// What the program is given to run with: its settings, and the run directory
// that holds its own files (the memo and the password table). Neither
// changes while the program runs.
class Configuration {
public:
    virtual ~Configuration() = default;

    // The setting's text; its default when the settings give none.
    virtual Text settingText(const Setting &setting) = 0;
    // Without a trailing separator: a file name follows after one.
    virtual Text runDirectory() = 0;
};

} // namespace platform
