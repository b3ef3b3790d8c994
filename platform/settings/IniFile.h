#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// An INI file as read: "[section]" lines (what follows the "]" is no part of
// the name), "key = value" lines, and comment lines starting with ';' or '#'.
// Keys and values are trimmed of blanks. Lines that are none of these are
// skipped, so a damaged line costs only its own setting.
class IniFile {
public:
    // Far beyond any settings file: what lies beyond it is not read.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Which value a key given twice in a section keeps: the settings file
    // keeps the last, as Linux configuration files do; Windows' INI files,
    // which other programs write, keep the first.
    enum class Duplicates {
        LastCounts,
        FirstCounts,
    };

    static IniFile parse(std::string_view contents, Duplicates duplicates = Duplicates::LastCounts);
    // A missing or unreadable file is an empty one, and so is anything but a
    // regular file (a FIFO, a device). Of a file longer than kMaxFileBytes,
    // the lines that lie whole within that limit are read.
    static IniFile load(const std::filesystem::path &path);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // The contents with the key of the section set to the value, written as
    // one "key=value" line: the line that value() would read is replaced, a
    // missing key goes after the last setting of the section, and a missing
    // section is added at the end, their lines ending as the file's first
    // line does. Every other byte stays as it is. The section, the key and
    // the value hold no line break, the key no '=', and the value begins and
    // ends with no blank, which reading would trim.
    static std::string withValue(std::string_view contents, std::string_view section, std::string_view key,
                                 std::string_view value, Duplicates duplicates = Duplicates::LastCounts);

private:
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> values_;
};

} // namespace platform
