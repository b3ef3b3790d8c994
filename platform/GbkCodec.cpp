#include "GbkCodec.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace gbk {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscapedByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
// The character a surrogate pair stands for.
char32_t pairedCharacter(const char16_t *high) { return 0x10000 + ((high[0] - 0xD800) << 10) + (high[1] - 0xDC00); }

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

// Where glibc's GB18030 is not the one-to-one map that a text opened and
// saved again needs, each character here has a code of its own.
//
// glibc reads 18 two-byte codes as the 2022 edition does (A6D9 is U+FE10,
// where it was the private-use U+E78D) but neither writes the private-use
// characters those codes read before nor reads the four-byte codes that
// edition gives them: each takes the four-byte code of the character now at
// its old two-byte code.
//
// It also reads six two-byte codes (FE51 ...) as characters outside the BMP
// that have four-byte codes of their own, and writes those characters with
// the two-byte code, so that a file's four-byte form came back changed. Both
// editions, like code page 936, read the six as private-use characters.
struct OwnCode {
    char32_t character;
    std::string_view code;
};

constexpr OwnCode kOwnCodes[] = {
    {0xE78D, "\x84\x31\x82\x36"},  // was A6D9, which now reads U+FE10
    {0xE78E, "\x84\x31\x82\x38"},  // was A6DA, which now reads U+FE12
    {0xE78F, "\x84\x31\x82\x37"},  // was A6DB, which now reads U+FE11
    {0xE790, "\x84\x31\x82\x39"},  // was A6DC, which now reads U+FE13
    {0xE791, "\x84\x31\x83\x30"},  // was A6DD, which now reads U+FE14
    {0xE792, "\x84\x31\x83\x31"},  // was A6DE, which now reads U+FE15
    {0xE793, "\x84\x31\x83\x32"},  // was A6DF, which now reads U+FE16
    {0xE794, "\x84\x31\x83\x33"},  // was A6EC, which now reads U+FE17
    {0xE795, "\x84\x31\x83\x34"},  // was A6ED, which now reads U+FE18
    {0xE796, "\x84\x31\x83\x35"},  // was A6F3, which now reads U+FE19
    {0xE81E, "\x82\x35\x90\x37"},  // was FE59, which now reads U+9FB4
    {0xE826, "\x82\x35\x90\x38"},  // was FE61, which now reads U+9FB5
    {0xE82B, "\x82\x35\x90\x39"},  // was FE66, which now reads U+9FB6
    {0xE82C, "\x82\x35\x91\x30"},  // was FE67, which now reads U+9FB7
    {0xE832, "\x82\x35\x91\x31"},  // was FE6D, which now reads U+9FB8
    {0xE843, "\x82\x35\x91\x32"},  // was FE7E, which now reads U+9FB9
    {0xE854, "\x82\x35\x91\x33"},  // was FE90, which now reads U+9FBA
    {0xE864, "\x82\x35\x91\x34"},  // was FEA0, which now reads U+9FBB
    {0xE816, "\xFE\x51"},          // read by glibc as U+20087
    {0xE817, "\xFE\x52"},          // read by glibc as U+20089
    {0xE818, "\xFE\x53"},          // read by glibc as U+200CC
    {0xE831, "\xFE\x6C"},          // read by glibc as U+215D7
    {0xE83B, "\xFE\x76"},          // read by glibc as U+2298F
    {0xE855, "\xFE\x91"},          // read by glibc as U+241FE
    {0x20087, "\x95\x32\x90\x31"}, // written by glibc as FE51
    {0x20089, "\x95\x32\x90\x33"}, // written by glibc as FE52
    {0x200CC, "\x95\x32\x97\x30"}, // written by glibc as FE53
    {0x215D7, "\x95\x36\xB9\x37"}, // written by glibc as FE6C
    {0x2298F, "\x96\x30\xBA\x35"}, // written by glibc as FE76
    {0x241FE, "\x96\x35\xB6\x30"}, // written by glibc as FE91
};

// The own code of a character, if it has one; a quick no for nearly all.
const OwnCode *ownCodeOf(char32_t character)
{
    if ((character < 0xE78D || character > 0xE864) && (character < 0x20087 || character > 0x241FE))
        return nullptr;
    for (const OwnCode &own : kOwnCodes) {
        if (own.character == character)
            return &own;
    }
    return nullptr;
}

// The character whose own code the bytes at `at` start with, of those that
// are `length` bytes long.
const OwnCode *ownCodeAt(const char *at, const char *end, size_t length)
{
    if (static_cast<size_t>(end - at) < length)
        return nullptr;
    for (const OwnCode &own : kOwnCodes) {
        if (own.code.size() == length && own.code == std::string_view(at, length))
            return &own;
    }
    return nullptr;
}

bool isOwnTwoByteTrail(unsigned char byte)
{
    return byte == 0x51 || byte == 0x52 || byte == 0x53 || byte == 0x6C || byte == 0x76 || byte == 0x91;
}

// The next place from `from` on where the bytes look like one of the six
// two-byte codes; whether a character starts there is for the decoder to say.
const char *nextOwnTwoByteCode(const char *from, const char *end)
{
    for (const char *at = from; at < end; ++at) {
        at = static_cast<const char *>(std::memchr(at, 0xFE, static_cast<size_t>(end - at)));
        if (at == nullptr)
            return end;
        if (at + 1 < end && isOwnTwoByteTrail(static_cast<unsigned char>(at[1])))
            return at;
    }
    return end;
}

void appendCharacter(std::u16string &out, char32_t character)
{
    if (character < 0x10000) {
        out.push_back(static_cast<char16_t>(character));
        return;
    }
    out.push_back(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
}

} // namespace

std::u16string toUtf16(std::string_view gbkText)
{
    std::u16string result;
    result.reserve(gbkText.size());
    const char *in = gbkText.data();
    const char *const end = in + gbkText.size();
    // Straight into the result: a large text is not held twice on the way.
    const auto take = [&result](const char *from, const char *to) { appendUtf16Le(result, from, to); };
    // The decoder goes up to the next place that looks like one of the six
    // two-byte codes. If a character starts there, the code is read here;
    // if one that starts before it takes it in, the look goes on past it.
    const char *lookFrom = in;
    while (in < end) {
        const char *twoByte = nextOwnTwoByteCode(std::max(in, lookFrom), end);
        size_t inLeft = static_cast<size_t>(twoByte - in);
        const int error = decoder().convert(in, inLeft, take);
        if (error == 0 && twoByte < end) {
            appendCharacter(result, ownCodeAt(twoByte, end, 2)->character);
            in += 2;
        } else if (error == EINVAL && twoByte < end) {
            lookFrom = twoByte + 1;
            continue;
        } else if (error != 0) {
            // A code the decoder refuses, or a truncated sequence at the end.
            if (const OwnCode *own = ownCodeAt(in, end, 4)) {
                appendCharacter(result, own->character);
                in += 4;
            } else {
                // Kept as it is, a byte at a time.
                result.push_back(static_cast<char16_t>(kEscapeBase | static_cast<unsigned char>(*in)));
                ++in;
            }
        }
        lookFrom = in;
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
        // Take the longest run of well-formed UTF-16 without a character
        // of an own code and let iconv encode it.
        const char16_t *runEnd = pos;
        while (runEnd < end) {
            if (isHighSurrogate(*runEnd)) {
                if (runEnd + 1 < end && isLowSurrogate(runEnd[1]) && !ownCodeOf(pairedCharacter(runEnd))) {
                    runEnd += 2;
                    continue;
                }
                break;
            }
            if (isLowSurrogate(*runEnd) || ownCodeOf(*runEnd))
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
                // Not met with the own codes above: should the encoder
                // refuse a character, what a lone surrogate gets is written
                // and the rest of the text is not lost.
                result.push_back('?');
                const auto refused =
                    static_cast<char16_t>(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
                const size_t skipped = isHighSurrogate(refused) ? 4 : 2; // the run holds whole pairs
                in += skipped;
                inLeft -= skipped;
            }
            pos = runEnd;
        }
        if (pos == end)
            break;
        const bool pair = isHighSurrogate(*pos) && pos + 1 < end && isLowSurrogate(pos[1]);
        if (const OwnCode *own = ownCodeOf(pair ? pairedCharacter(pos) : *pos)) {
            result += own->code;
            pos += pair ? 2 : 1;
        } else {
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

// Every character outside the BMP is written in GB18030's four bytes: the
// two-byte codes some decoders read as such characters are read here as the
// private-use characters they are.
int encodedWidth(char16_t, char16_t) { return 4; }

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
