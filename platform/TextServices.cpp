#include "TextServices.h"

#include "GbkCodec.h"

namespace platform {
namespace {

unsigned char fold(unsigned char byte, CaseRule rule)
{
    if (rule == CaseRule::Ignore && byte >= 'A' && byte <= 'Z')
        return static_cast<unsigned char>(byte - 'A' + 'a');
    return byte;
}

// Compares character by character, so that folding never touches a trail
// byte that happens to look like an ASCII letter, and the match ends on a
// character boundary of the haystack.
bool matchesAt(const Text &haystack, size_t pos, const Text &needle, CaseRule rule)
{
    if (haystack.size() - pos < needle.size())
        return false;
    size_t offset = 0;
    while (offset < needle.size()) {
        const size_t length = gbk::characterLength(haystack, pos + offset);
        if (offset + length > needle.size() || gbk::characterLength(needle, offset) != length)
            return false;
        for (size_t i = 0; i < length; ++i) {
            unsigned char a = static_cast<unsigned char>(haystack[pos + offset + i]);
            unsigned char b = static_cast<unsigned char>(needle[offset + i]);
            if (length == 1 ? fold(a, rule) != fold(b, rule) : a != b)
                return false;
        }
        offset += length;
    }
    return true;
}

// The length of the character at pos, ASCII without a call.
size_t characterLengthAt(const Text &text, size_t pos)
{
    return static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : gbk::characterLength(text, pos);
}

// The first character boundary at or after a byte position.
size_t boundaryAtOrAfter(const Text &text, size_t position)
{
    size_t pos = 0;
    while (pos < position && pos < text.size())
        pos += gbk::characterLength(text, pos);
    return pos;
}

} // namespace

int findText(const Text &haystack, const Text &needle, int start, CaseRule rule)
{
    if (needle.empty() || start < 1)
        return -1;
    // Most places cannot begin a match by their first byte alone, which is
    // looked at before the character by character comparison.
    const unsigned char first = fold(static_cast<unsigned char>(needle[0]), rule);
    for (size_t pos = boundaryAtOrAfter(haystack, static_cast<size_t>(start - 1)); pos < haystack.size();
         pos += characterLengthAt(haystack, pos)) {
        if (fold(static_cast<unsigned char>(haystack[pos]), rule) == first && matchesAt(haystack, pos, needle, rule))
            return static_cast<int>(pos) + 1;
    }
    return -1;
}

Text replaceText(const Text &text, const Text &search, const Text &replacement, int start, CaseRule rule)
{
    if (search.empty() || start < 0)
        return text;
    const size_t from = boundaryAtOrAfter(text, static_cast<size_t>(start));
    Text result = text.substr(0, from);
    size_t pos = from;
    while (pos < text.size()) {
        if (matchesAt(text, pos, search, rule)) {
            result += replacement;
            pos += search.size();
        } else {
            const size_t length = gbk::characterLength(text, pos);
            result.append(text, pos, length);
            pos += length;
        }
    }
    return result;
}

TextArray splitText(const Text &text, const Text &separator)
{
    TextArray pieces;
    if (text.empty())
        return pieces;
    size_t pieceStart = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (!separator.empty() && matchesAt(text, pos, separator, CaseRule::Distinguish)) {
            pieces.push_back(text.substr(pieceStart, pos - pieceStart));
            pos += separator.size();
            pieceStart = pos;
        } else {
            pos += gbk::characterLength(text, pos);
        }
    }
    pieces.push_back(text.substr(pieceStart));
    return pieces;
}

} // namespace platform
