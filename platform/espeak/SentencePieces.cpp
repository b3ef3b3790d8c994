/*
 * Walks GBK text a whole character at a time with gbk::characterLength, so no piece splits a
 * multi-byte character.
 */
#include "SentencePieces.h"

#include "GbkCodec.h"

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

} // namespace

std::size_t endOfSentencePiece(const Text &gbkText, std::size_t start, std::size_t maxBytes)
{
    std::size_t at = start;
    while (at < gbkText.size()) {
        const std::size_t length = gbk::characterLength(gbkText, at);
        // The at > start test lets a single character longer than maxBytes still form a piece, so
        // each call advances. With maxBytes 4 and two-byte characters, the piece ends at byte 4.
        if (at + length - start > maxBytes && at > start)
            return at;
        at += length;
        if (isSentenceEnd(std::string_view(gbkText).substr(at - length, length)))
            return at;
    }
    return at;
}

} // namespace platform
