#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// A read-only INI file: "[section]" lines, "key = value" lines, and comment
// lines starting with ';' or '#'. Keys and values are trimmed of blanks; a
// key given twice in a section keeps its last value. Lines that are none of
// these are skipped, so a damaged line costs only its own setting.
class IniFile {
public:
    static IniFile parse(std::string_view contents);
    // A missing or unreadable file is an empty one.
    static IniFile load(const std::filesystem::path &path);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

private:
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> values_;
};

} // namespace platform
