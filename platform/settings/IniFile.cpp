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

// A line of an INI file as it is read.
struct Line {
    enum class Kind {
        Blank, // nothing, or a comment
        Section,
        Setting,
        Damaged, // none of these: skipped
    };
    Kind kind = Kind::Damaged;
    // The section's name, or the setting's key; trimmed.
    std::string_view name;
    // The setting's value, trimmed.
    std::string_view value;
    // Where the line begins in the contents, and the line without its '\n'.
    size_t start = 0;
    std::string_view raw;
};

// Hands each line of the contents, after a byte order mark, to visit: the
// one reading of the lines that both reading and setting a value go by.
template <typename Visit>
void forEachLine(std::string_view contents, Visit visit)
{
    size_t pos = contents.size() - withoutByteOrderMark(contents).size();
    while (pos < contents.size()) {
        const size_t end = std::min(contents.find('\n', pos), contents.size());
        Line line;
        line.start = pos;
        line.raw = contents.substr(pos, end - pos);
        const std::string_view text = trimmed(line.raw);
        if (text.empty() || text.front() == ';' || text.front() == '#') {
            line.kind = Line::Kind::Blank;
        } else if (const size_t close = text.find(']'); text.front() == '[' && close != std::string_view::npos) {
            // Whatever follows the name, a comment say, is no part of it.
            line.kind = Line::Kind::Section;
            line.name = trimmed(text.substr(1, close - 1));
        } else if (const size_t equals = text.find('='); equals != std::string_view::npos && equals != 0) {
            line.kind = Line::Kind::Setting;
            line.name = trimmed(text.substr(0, equals));
            line.value = trimmed(text.substr(equals + 1));
        }
        visit(line);
        pos = end + 1;
    }
}

// The line break the contents use: that of their first line, or a line feed
// when they have none.
std::string_view lineBreakOf(std::string_view contents)
{
    const size_t lineFeed = contents.find('\n');
    return lineFeed != std::string_view::npos && lineFeed > 0 && contents[lineFeed - 1] == '\r' ? "\r\n" : "\n";
}

} // namespace

IniFile IniFile::parse(std::string_view contents, Duplicates duplicates)
{
    IniFile file;
    std::string section;
    forEachLine(contents, [&](const Line &line) {
        if (line.kind == Line::Kind::Section)
            section = line.name;
        else if (line.kind != Line::Kind::Setting)
            return;
        else if (duplicates == Duplicates::LastCounts)
            file.values_.insert_or_assign({section, std::string(line.name)}, std::string(line.value));
        else
            file.values_.try_emplace({section, std::string(line.name)}, std::string(line.value));
    });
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

// The line replaced is the one that value() takes: the first or the last
// setting of the key in the section.
std::string IniFile::withValue(std::string_view contents, std::string_view section, std::string_view key,
                               std::string_view value, Duplicates duplicates)
{
    constexpr size_t kNone = std::string_view::npos;
    size_t keyLineStart = kNone;
    size_t keyLineLength = 0;
    // Where a setting added to the section goes: after its last line that
    // is neither blank nor a comment.
    size_t sectionEnd = kNone;
    std::string current;
    forEachLine(contents, [&](const Line &line) {
        if (line.kind == Line::Kind::Blank)
            return;
        if (line.kind == Line::Kind::Section)
            current = line.name;
        if (current != section)
            return;
        const bool taken = duplicates == Duplicates::LastCounts || keyLineStart == kNone;
        if (line.kind == Line::Kind::Setting && line.name == key && taken) {
            keyLineStart = line.start;
            // A line break of "\r\n" stays whole.
            keyLineLength = line.raw.size() - (line.raw.ends_with('\r') ? 1 : 0);
        }
        sectionEnd = std::min(line.start + line.raw.size() + 1, contents.size());
    });

    const std::string setting = std::string(key) + '=' + std::string(value);
    std::string result(contents);
    if (keyLineStart != kNone)
        return result.replace(keyLineStart, keyLineLength, setting);
    // New lines end as the file's own do.
    const std::string lineBreak(lineBreakOf(contents));
    const bool endsWithLineBreak = result.empty() || result.back() == '\n';
    if (sectionEnd == kNone)
        return result + (endsWithLineBreak ? "" : lineBreak) + '[' + std::string(section) + ']' + lineBreak + setting
               + lineBreak;
    if (sectionEnd == result.size() && !endsWithLineBreak)
        return result + lineBreak + setting + lineBreak;
    return result.insert(sectionEnd, setting + lineBreak);
}

} // namespace platform
