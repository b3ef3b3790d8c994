#pragma once

#include "SentencePieces.h"

#include <vector>

// The pieces endOfSentencePiece cuts a whole text into, from its start to its end.
inline std::vector<Text> piecesOfWholeText(const Text &text, std::size_t maxBytes)
{
    std::vector<Text> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = platform::endOfSentencePiece(text, start, maxBytes);
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}
