#include "GbkCodec.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace gbk {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscapedByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

class Converter {
public:
    Converter(const char *to, const char *from) : handle_(iconv_open(to, from))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between GB18030 and UTF-16");
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts as much of [in, in+inLeft) as decodes, handing the output to
    // `take` a block at a time; returns the errno that stopped it, or 0 when
    // all input was consumed.
    template <typename Take>
    int convert(const char *&in, size_t &inLeft, Take &&take)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16384];
        while (inLeft > 0) {
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t rc = iconv(handle_, const_cast<char **>(&in), &inLeft, &outPtr, &outLeft);
            take(buffer, outPtr);
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

    int convert(const char *&in, size_t &inLeft, std::string &out)
    {
        return convert(in, inLeft, [&out](const char *begin, const char *end) { out.append(begin, end); });
    }

private:
    iconv_t handle_;
};

Converter &decoder()
{
    thread_local Converter c("UTF-16LE", "GB18030");
    return c;
}

Converter &encoder()
{
    thread_local Converter c("GB18030", "UTF-16LE");
    return c;
}

void appendUtf16Le(std::u16string &out, const char *begin, const char *end)
{
    for (; begin + 1 < end; begin += 2)
        out.push_back(
            static_cast<char16_t>(static_cast<unsigned char>(begin[0]) | (static_cast<unsigned char>(begin[1]) << 8)));
}

std::string asUtf16Le(const char16_t *begin, const char16_t *end)
{
    std::string bytes;
    bytes.resize(static_cast<size_t>(end - begin) * 2);
    for (size_t i = 0; begin + i < end; ++i) {
        bytes[2 * i] = static_cast<char>(begin[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(begin[i] >> 8);
    }
    return bytes;
}

} // namespace

std::u16string toUtf16(std::string_view gbkText)
{
    std::u16string result;
    result.reserve(gbkText.size());
    const char *in = gbkText.data();
    size_t inLeft = gbkText.size();
    // Straight into the result: a large text is not held twice on the way.
    const auto take = [&result](const char *begin, const char *end) { appendUtf16Le(result, begin, end); };
    while (inLeft > 0) {
        int error = decoder().convert(in, inLeft, take);
        if (error != 0) {
            // EILSEQ or a truncated sequence at the end: keep the byte as is.
            result.push_back(static_cast<char16_t>(kEscapeBase | static_cast<unsigned char>(*in)));
            ++in;
            --inLeft;
        }
    }
    return result;
}

Text fromUtf16(std::u16string_view unicode)
{
    Text result;
    result.reserve(unicode.size() * 2);
    const char16_t *pos = unicode.data();
    const char16_t *end = pos + unicode.size();
    while (pos < end) {
        // Take the longest run of well-formed UTF-16 and let iconv encode it.
        const char16_t *runEnd = pos;
        while (runEnd < end) {
            if (isHighSurrogate(*runEnd)) {
                if (runEnd + 1 < end && isLowSurrogate(runEnd[1])) {
                    runEnd += 2;
                    continue;
                }
                break;
            }
            if (isLowSurrogate(*runEnd))
                break;
            ++runEnd;
        }
        if (runEnd > pos) {
            // The encoder reads UTF-16LE: the units as they lie in memory on
            // a little-endian machine, so a long text is not copied for it.
            std::string swapped;
            const char *in = reinterpret_cast<const char *>(pos);
            if constexpr (std::endian::native != std::endian::little) {
                swapped = asUtf16Le(pos, runEnd);
                in = swapped.data();
            }
            size_t inLeft = static_cast<size_t>(runEnd - pos) * sizeof(char16_t);
            while (inLeft > 0 && encoder().convert(in, inLeft, result) != 0) {
                // glibc's GB18030 has no code for a few private-use
                // characters: write what a lone surrogate gets and go on, so
                // the rest of the text is not lost.
                result.push_back('?');
                const auto refused =
                    static_cast<char16_t>(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
                const size_t skipped = isHighSurrogate(refused) ? 4 : 2; // the run holds whole pairs
                in += skipped;
                inLeft -= skipped;
            }
            pos = runEnd;
        }
        if (pos < end) {
            // A lone surrogate: an escaped byte comes back as itself, any
            // other one cannot be written in GB18030.
            result.push_back(isEscapedByte(*pos) ? static_cast<char>(*pos & 0xFF) : '?');
            ++pos;
        }
    }
    return result;
}

std::string toUtf8(const Text &gbkText)
{
    std::u16string wide = toUtf16(gbkText);
    std::string out;
    out.reserve(wide.size() * 3);
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        if (isHighSurrogate(wide[i]) && i + 1 < wide.size() && isLowSurrogate(wide[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (isLowSurrogate(wide[i]) || isHighSurrogate(wide[i])) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

bool isFourByteLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool isFourByteDigit(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }

// Whether the decoder reads these four bytes as one character. Most of
// GB18030's four-byte space is unassigned, and glibc refuses a few codes even
// inside the part that maps the BMP, so that part is asked of the decoder
// itself, once.
bool decodesAsOneCharacter(unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4)
{
    constexpr long kBmpCodes = 39420;
    constexpr long kSupplementaryFirst = 189000;
    const long index = (((b1 - 0x81) * 10L + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
    if (index >= kSupplementaryFirst)
        return index < kSupplementaryFirst + 0x100000;
    if (index >= kBmpCodes)
        return false;
    static const std::vector<bool> decodable = [] {
        std::vector<bool> table(kBmpCodes);
        for (long i = 0; i < kBmpCodes; ++i) {
            const char code[4] = {static_cast<char>(0x81 + i / 12600), static_cast<char>(0x30 + i / 1260 % 10),
                                  static_cast<char>(0x81 + i / 10 % 126), static_cast<char>(0x30 + i % 10)};
            table[static_cast<size_t>(i)] = toUtf16(Text(code, 4)).size() == 1;
        }
        return table;
    }();
    return decodable[static_cast<size_t>(index)];
}

} // namespace

size_t characterLength(const Text &gbkText, size_t pos)
{
    const size_t size = gbkText.size();
    auto byteAt = [&gbkText](size_t i) { return static_cast<unsigned char>(gbkText[i]); };
    unsigned char lead = byteAt(pos);
    if (lead < 0x81 || lead > 0xFE || pos + 1 >= size)
        return 1;
    unsigned char second = byteAt(pos + 1);
    if (isFourByteDigit(second)) {
        return pos + 3 < size && isFourByteLead(byteAt(pos + 2)) && isFourByteDigit(byteAt(pos + 3))
                       && decodesAsOneCharacter(lead, second, byteAt(pos + 2), byteAt(pos + 3))
                   ? 4
                   : 1;
    }
    if (second >= 0x40 && second <= 0xFE && second != 0x7F)
        return 2;
    return 1;
}

size_t lastCharacterStart(const Text &gbkText)
{
    // GBK cannot be read backwards (a trail byte may look like a lead byte),
    // so walk the characters from the start.
    size_t start = 0;
    for (size_t pos = 0; pos < gbkText.size(); pos += characterLength(gbkText, pos))
        start = pos;
    return start;
}

int encodedWidth(char16_t unit)
{
    if (unit < 0x80 || isEscapedByte(unit))
        return 1;
    if (isHighSurrogate(unit) || isLowSurrogate(unit))
        return 1; // written alone as '?'
    static const std::vector<unsigned char> widths = [] {
        std::vector<unsigned char> table(0x10000, 4);
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            std::u16string one(1, static_cast<char16_t>(c));
            table[c] = static_cast<unsigned char>(fromUtf16(one).size());
        }
        return table;
    }();
    return widths[unit];
}

int encodedWidth(char16_t high, char16_t low)
{
    // The characters outside the BMP that some two-byte code decodes to:
    // found once by decoding every two-byte code.
    static const std::vector<std::u16string> twoByteCharacters = [] {
        std::vector<std::u16string> found;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const std::u16string decoded = toUtf16(Text{static_cast<char>(lead), static_cast<char>(trail)});
                if (decoded.size() == 2 && isHighSurrogate(decoded[0]) && isLowSurrogate(decoded[1]))
                    found.push_back(decoded);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return std::binary_search(twoByteCharacters.begin(), twoByteCharacters.end(), std::u16string{high, low}) ? 2 : 4;
}

Text fromUtf8(const std::string &utf8)
{
    std::u16string wide;
    wide.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0xFFFD;
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length == 1) {
            cp = lead < 0x80 ? lead : 0xFFFD;
        } else if (i + length <= utf8.size()) {
            cp = lead & (0xFF >> (length + 1));
            for (size_t k = 1; k < length; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        } else {
            length = 1;
        }
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(cp));
        }
    }
    return fromUtf16(wide);
}

} // namespace gbk
