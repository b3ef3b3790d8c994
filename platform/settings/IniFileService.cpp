/*
 * Reads and writes single INI values while keeping every other byte of the file. A read fetches
 * the file through contentsOf, parses it with the first setting of a key counting, and turns the
 * stored text back into the value with valueOf. A write fetches the same contents, rewrites one
 * line per value with IniFile::withValue after putting each value in its stored form, and hands
 * the whole result to the file services. Escaping and unescaping both step a GBK character at a
 * time with gbk::characterLength, so they agree on where characters begin.
 */
#include "IniFileService.h"

#include "IniFile.h"
#include "platform/GbkCodec.h"

#include <cstdio>

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Called only for a non-empty value, since front and back need a byte; a space or tab at either
// end would be trimmed on reading.
bool isOneLine(std::string_view value)
{
    return value.find_first_of("\r\n") == std::string_view::npos
           && kBlanks.find(value.front()) == std::string_view::npos
           && kBlanks.find(value.back()) == std::string_view::npos;
}

bool needsEscape(std::string_view value)
{
    // An empty value is stored as it is. A plain value that begins with the mark is escaped too,
    // or reading would take it for an escaped one.
    return !value.empty() && (!isOneLine(value) || value.starts_with(IniFileService::kEscapedMark));
}

// Character by character, so that the second byte of a GBK character is
// never taken for a backslash, and a byte that is no part of one is written
// in hex: an escape after it could otherwise pair with it.
Text escaped(const Text &value)
{
    // For example, " a\n" becomes the mark followed by "\sa\n": only a space in the first or last
    // byte turns into \s, and inner spaces stay.
    Text result(IniFileService::kEscapedMark);
    result.reserve(result.size() + value.size() + value.size() / 8);
    for (size_t i = 0; i < value.size();) {
        const size_t length = gbk::characterLength(value, i);
        const unsigned char byte = static_cast<unsigned char>(value[i]);
        if (length > 1) {
            result.append(value, i, length);
        } else if (byte == '\\') {
            result += "\\\\";
        } else if (byte == '\n') {
            result += "\\n";
        } else if (byte == '\r') {
            result += "\\r";
        } else if (byte == '\t') {
            result += "\\t";
        } else if (byte == ' ' && (i == 0 || i + 1 == value.size())) {
            result += "\\s";
        } else if (byte >= 0x80) {
            // A lone byte of 0x80 or above is no whole GBK character; it is written as \xHH with
            // uppercase digits, the only ones hexValue reads.
            result += "\\x";
            result += kHexDigits[byte >> 4];
            result += kHexDigits[byte & 0xF];
        } else {
            result += static_cast<char>(byte);
        }
        i += length;
    }
    return result;
}

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// The escape at the start of the text, and how many bytes it takes; a
// backslash before anything else is taken as it is.
std::pair<char, size_t> unescapedByte(std::string_view escape)
{
    // A backslash as the very last byte stands for itself.
    if (escape.size() < 2)
        return {escape.front(), 1};
    switch (escape[1]) {
    case '\\': return {'\\', 2};
    case 'n': return {'\n', 2};
    case 'r': return {'\r', 2};
    case 't': return {'\t', 2};
    case 's': return {' ', 2};
    case 'x':
        // Both hex digits must be present and uppercase; otherwise the backslash is kept and the
        // bytes after it are read as ordinary text.
        if (escape.size() >= 4 && hexValue(escape[2]) >= 0 && hexValue(escape[3]) >= 0)
            return {static_cast<char>(hexValue(escape[2]) << 4 | hexValue(escape[3])), 4};
        break;
    }
    return {escape.front(), 1};
}

Text unescaped(std::string_view stored)
{
    const Text text(stored);
    Text result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = gbk::characterLength(text, i);
        // Multibyte characters and ordinary bytes are copied whole; only a backslash that begins a
        // character starts an escape.
        if (length > 1 || text[i] != '\\') {
            result.append(text, i, length);
            i += length;
            continue;
        }
        const auto [byte, taken] = unescapedByte(std::string_view(text).substr(i));
        result += byte;
        i += taken;
    }
    return result;
}

Text storedForm(const Text &value) { return needsEscape(value) ? escaped(value) : value; }

Text valueOf(const std::string &stored)
{
    if (!stored.starts_with(IniFileService::kEscapedMark))
        return stored;
    return unescaped(std::string_view(stored).substr(IniFileService::kEscapedMark.size()));
}

} // namespace

std::optional<ByteSet> IniFileService::contentsOf(const Text &file)
{
    if (std::optional<ByteSet> contents = files_.readFileUpTo(file, kMaxFileBytes))
        return contents;
    std::fprintf(stderr, "INI file %s cannot be read, or is longer than %zu bytes\n", gbk::toUtf8(file).c_str(),
                 kMaxFileBytes);
    return std::nullopt;
}

std::optional<Text> IniFileService::readIniValue(const Text &file, const Text &section, const Text &key)
{
    const std::optional<ByteSet> contents = contentsOf(file);
    if (!contents)
        return std::nullopt;
    const std::optional<std::string> value =
        IniFile::parse(*contents, IniFile::Duplicates::FirstCounts).value(section, key);
    // A missing key or section reads as the empty text; nothing is returned only when the file
    // cannot be read.
    return value ? valueOf(*value) : Text();
}

bool IniFileService::writeIniValues(const Text &file, const Text &section, const std::vector<IniValue> &values)
{
    std::optional<ByteSet> contents = contentsOf(file);
    if (!contents)
        return false;
    // Each value rewrites the contents the one before left, so a key given twice in the list ends
    // with its last value.
    for (const IniValue &value : values)
        *contents = IniFile::withValue(*contents, section, value.key, storedForm(value.value),
                                       IniFile::Duplicates::FirstCounts);
    // Never a file that the next read would refuse.
    if (contents->size() > kMaxFileBytes)
        return false;
    return files_.writeFile(file, *contents);
}

} // namespace platform
