#pragma once

#include "Text.h"

#include <cstddef>

namespace platform {

// Where the piece of a GBK text that begins at `start` ends: just after the
// first sentence end, or at the last whole character within `maxBytes`.
// A long text is converted and synthesised piece by piece, so the first words
// are heard without converting the whole text first.
std::size_t endOfSentencePiece(const Text &gbkText, std::size_t start, std::size_t maxBytes);

} // namespace platform
