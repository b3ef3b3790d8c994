#pragma once

#include <cstddef>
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
    // Far beyond any settings or memo file: what lies beyond it is not read.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    static IniFile parse(std::string_view contents);
    // A missing or unreadable file is an empty one, and so is anything but a
    // regular file (a FIFO, a device). Of a file longer than kMaxFileBytes,
    // the lines that lie whole within that limit are read.
    static IniFile load(const std::filesystem::path &path);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

private:
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> values_;
};

} // namespace platform
