#pragma once

#include "TextSource.h"

#include <utility>

namespace platform {

// A text that is already whole in memory, handed over in one part.
class MemoryTextSource : public TextSource {
public:
    explicit MemoryTextSource(Text text) : text_(std::move(text)) {}

    bool readMore(Text &into) override
    {
        if (read_ || text_.empty())
            return false;
        read_ = true;
        into += text_;
        return true;
    }

private:
    Text text_;
    bool read_ = false;
};

} // namespace platform
