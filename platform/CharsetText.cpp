/*
 * Turns bytes in a named character set into the program's GBK text. Names are compared after ASCII
 * lowercasing. Names in the GBK family pass the bytes through unchanged, and UTF-8 goes straight
 * to the GBK codec. Any other name is first converted to UTF-8 with iconv.
 */
#include "CharsetText.h"

#include "GbkCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string>

namespace platform {
namespace {

bool isGbkFamily(const std::string &charset)
{
    return charset == "gbk" || charset == "gb2312" || charset == "gb18030" || charset == "x-gbk" || charset == "cp936"
           || charset == "euc-cn" || charset == "windows-936";
}

std::optional<std::string> toUtf8(const ByteSet &bytes, const std::string &charset)
{
    iconv_t converter = iconv_open("UTF-8", charset.c_str());
    // A name iconv does not know makes iconv_open fail, and textFromCharset then gives nothing.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string utf8;
    const char *in = bytes.data();
    size_t inLeft = bytes.size();
    char buffer[16384];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t converted = iconv(converter, const_cast<char **>(&in), &inLeft, &out, &outLeft);
        utf8.append(buffer, out);
        // E2BIG only means the buffer is full: what was written is already appended, and the loop
        // converts on.
        if (converted != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // An incomplete character at the end is dropped, not replaced.
        if (errno == EINVAL) // cut off in the middle of a character
            break;
        // Any other error writes one '?' and skips a single byte, and decoding starts again at the
        // next byte.
        utf8 += '?';
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    return utf8;
}

} // namespace

std::string asciiLowerCase(std::string_view bytes)
{
    std::string lower(bytes);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        // Bytes at or above 0x80 are left as they are, so GBK's multibyte characters are never
        // changed.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return lower;
}

std::optional<Text> textFromCharset(const ByteSet &bytes, std::string_view charset)
{
    const std::string name = asciiLowerCase(charset);
    if (isGbkFamily(name))
        return bytes;
    if (name == "utf-8" || name == "utf8")
        return gbk::fromUtf8(bytes);
    if (std::optional<std::string> utf8 = toUtf8(bytes, name))
        return gbk::fromUtf8(*utf8);
    return std::nullopt;
}

} // namespace platform
