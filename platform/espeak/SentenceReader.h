#pragma once

#include "Text.h"

#include <cstddef>

namespace platform {

class TextSource;

// Cuts a text read from a source into the very pieces that
// endOfSentencePiece cuts the whole text into, while reading from the source
// only as far as the next piece needs: the first sentence of a long text is
// spoken before the rest has been converted.
class SentenceReader {
public:
    SentenceReader(TextSource &source, std::size_t maxPieceBytes);

    // The next piece; false at the end of the text.
    bool next(Text &piece);

private:
    TextSource &source_;
    const std::size_t maxPieceBytes_;
    Text buffered_;
    // Where the next piece starts in buffered_.
    std::size_t start_ = 0;
    bool sourceEnded_ = false;
};

} // namespace platform
