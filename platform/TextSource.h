#pragma once

#include "Text.h"

namespace platform {

// A text handed over a part at a time, so that its reader can use the start
// before the rest has even been converted. What it reads is fixed when it is
// made. It has one reader at a time, on any thread.
class TextSource {
public:
    virtual ~TextSource() = default;

    // Appends the next part of the text to `into`; false, appending nothing,
    // once the whole text has been read.
    virtual bool readMore(Text &into) = 0;
};

} // namespace platform
