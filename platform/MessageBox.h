#pragma once

#include "Text.h"

namespace platform {

// The program's message boxes: a text with OK alone, or a question with Yes
// and No. Neither carries a title of its own.
class MessageBox {
public:
    static void inform(const Text &text);
    // True only when the user answered Yes.
    static bool askYesNo(const Text &question);
};

} // namespace platform
