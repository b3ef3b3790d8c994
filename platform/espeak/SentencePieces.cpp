#include "SentencePieces.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {
namespace {

// "。", "！", "？" and "；" in GBK.
constexpr std::array<std::string_view, 4> wideSentenceEnds = {"\xA1\xA3", "\xA3\xA1", "\xA3\xBF", "\xA3\xBB"};

bool isSentenceEnd(std::string_view character)
{
    if (character.size() == 1)
        return character == "\n" || character == "." || character == "!" || character == "?";
    return std::find(wideSentenceEnds.begin(), wideSentenceEnds.end(), character) != wideSentenceEnds.end();
}

// GBK characters take one or two bytes; GB18030 adds four-byte ones, whose
// second byte is a digit. A broken sequence is taken a byte at a time.
std::size_t characterLength(const Text &text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x81 || lead == 0xFF || at + 1 >= text.size())
        return 1;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second >= 0x30 && second <= 0x39)
        return at + 4 <= text.size() ? 4 : 1;
    return 2;
}

} // namespace

std::size_t endOfSentencePiece(const Text &gbkText, std::size_t start, std::size_t maxBytes)
{
    std::size_t at = start;
    while (at < gbkText.size()) {
        const std::size_t length = characterLength(gbkText, at);
        if (at + length - start > maxBytes && at > start)
            return at;
        at += length;
        if (isSentenceEnd(std::string_view(gbkText).substr(at - length, length)))
            return at;
    }
    return at;
}

} // namespace platform
