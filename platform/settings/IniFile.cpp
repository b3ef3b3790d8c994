#include "IniFile.h"

#include "platform/files/RegularFile.h"

#include <algorithm>

namespace platform {
namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view withoutByteOrderMark(std::string_view contents)
{
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    return contents.substr(0, kUtf8Bom.size()) == kUtf8Bom ? contents.substr(kUtf8Bom.size()) : contents;
}

} // namespace

IniFile IniFile::parse(std::string_view contents)
{
    IniFile file;
    std::string section;
    contents = withoutByteOrderMark(contents);
    while (!contents.empty()) {
        const size_t end = contents.find('\n');
        const std::string_view line = trimmed(contents.substr(0, end));
        contents = end == std::string_view::npos ? std::string_view() : contents.substr(end + 1);

        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        file.values_.insert_or_assign({section, std::string(trimmed(line.substr(0, equals)))},
                                      std::string(trimmed(line.substr(equals + 1))));
    }
    return file;
}

IniFile IniFile::load(const std::filesystem::path &path)
{
    // One byte beyond the limit tells a longer file.
    std::optional<ByteSet> contents = readRegularFile(path, kMaxFileBytes + 1);
    if (!contents)
        return {};
    if (contents->size() > kMaxFileBytes) {
        // The line the limit cuts goes with the rest: part of a value is
        // not the value.
        const size_t lastLineEnd = contents->rfind('\n', kMaxFileBytes - 1);
        contents->resize(lastLineEnd == ByteSet::npos ? 0 : lastLineEnd + 1);
    }
    return parse(*contents);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    auto found = values_.find(std::pair<std::string, std::string>(section, key));
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

// Walks the lines as parse() reads them, so that the line replaced is the one
// that value() takes: the last setting of the key in the section.
std::string IniFile::withValue(std::string_view contents, std::string_view section, std::string_view key,
                               std::string_view value)
{
    constexpr size_t kNone = std::string_view::npos;
    size_t keyLineStart = kNone;
    size_t keyLineLength = 0;
    // Where a setting added to the section goes: after its last line that
    // is neither blank nor a comment.
    size_t sectionEnd = kNone;
    std::string current;
    size_t pos = contents.size() - withoutByteOrderMark(contents).size();
    while (pos < contents.size()) {
        const size_t end = std::min(contents.find('\n', pos), contents.size());
        const size_t next = end == contents.size() ? end : end + 1;
        const std::string_view raw = contents.substr(pos, end - pos);
        const std::string_view line = trimmed(raw);
        if (!line.empty() && line.front() != ';' && line.front() != '#') {
            if (line.front() == '[' && line.back() == ']') {
                current = trimmed(line.substr(1, line.size() - 2));
            } else if (current == section) {
                const size_t equals = line.find('=');
                if (equals != std::string_view::npos && equals != 0 && trimmed(line.substr(0, equals)) == key) {
                    keyLineStart = pos;
                    // A line break of "\r\n" stays whole.
                    keyLineLength = raw.size() - (raw.ends_with('\r') ? 1 : 0);
                }
            }
            if (current == section)
                sectionEnd = next;
        }
        pos = next;
    }

    const std::string setting = std::string(key) + '=' + std::string(value);
    std::string result(contents);
    if (keyLineStart != kNone)
        return result.replace(keyLineStart, keyLineLength, setting);
    const bool endsWithLineBreak = result.empty() || result.back() == '\n';
    if (sectionEnd == kNone)
        return result + (endsWithLineBreak ? "" : "\n") + '[' + std::string(section) + "]\n" + setting + '\n';
    if (sectionEnd == result.size() && !endsWithLineBreak)
        return result + '\n' + setting + '\n';
    return result.insert(sectionEnd, setting + '\n');
}

} // namespace platform
