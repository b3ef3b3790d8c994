#include "SentenceReader.h"

#include "SentencePieces.h"
#include "TextSource.h"

namespace platform {
namespace {

// endOfSentencePiece looks at most one character past the piece's limit,
// and a GBK character is at most four bytes long.
constexpr std::size_t kLongestCharacter = 4;

} // namespace

SentenceReader::SentenceReader(TextSource &source, std::size_t maxPieceBytes)
    : source_(source),
      maxPieceBytes_(maxPieceBytes)
{}

bool SentenceReader::next(Text &piece)
{
    while (!sourceEnded_ && buffered_.size() - start_ < maxPieceBytes_ + kLongestCharacter) {
        buffered_.erase(0, start_);
        start_ = 0;
        sourceEnded_ = !source_.readMore(buffered_);
    }
    if (start_ >= buffered_.size())
        return false;
    const std::size_t end = endOfSentencePiece(buffered_, start_, maxPieceBytes_);
    piece.assign(buffered_, start_, end - start_);
    start_ = end;
    return true;
}

} // namespace platform
