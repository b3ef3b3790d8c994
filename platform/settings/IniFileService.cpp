#include "IniFileService.h"

#include "IniFile.h"

namespace platform {
namespace {

Text escaped(const Text &value)
{
    Text result;
    result.reserve(value.size() + value.size() / 8);
    for (size_t i = 0; i < value.size(); ++i) {
        switch (const char byte = value[i]) {
        case '\\': result += "\\\\"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case ' ': result += i == 0 || i + 1 == value.size() ? "\\s" : " "; break;
        default: result += byte;
        }
    }
    return result;
}

char unescapedByte(char escape)
{
    switch (escape) {
    case '\\': return '\\';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 's': return ' ';
    default: return 0;
    }
}

Text unescaped(const std::string &stored)
{
    Text result;
    result.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        const char byte = i + 1 < stored.size() && stored[i] == '\\' ? unescapedByte(stored[i + 1]) : 0;
        if (byte) {
            result += byte;
            ++i;
        } else {
            result += stored[i];
        }
    }
    return result;
}

} // namespace

Text IniFileService::readIniValue(const Text &file, const Text &section, const Text &key)
{
    const std::optional<ByteSet> contents = files_.readFile(file);
    if (!contents)
        return {};
    const std::optional<std::string> value = IniFile::parse(*contents).value(section, key);
    return value ? unescaped(*value) : Text();
}

bool IniFileService::writeIniValues(const Text &file, const Text &section, const std::vector<IniValue> &values)
{
    std::string contents = files_.readFile(file).value_or(ByteSet());
    for (const IniValue &value : values)
        contents = IniFile::withValue(contents, section, value.key, escaped(value.value));
    return files_.writeFile(file, contents);
}

} // namespace platform
