#pragma once

#include "Text.h"

// Searching and replacing in GBK texts. A match always covers whole
// characters: a needle never matches inside a double-byte character (an
// ASCII needle cannot match the second byte of a Chinese one), and ignoring
// case folds ASCII letters only.
namespace platform {

enum class CaseRule { Distinguish, Ignore };

// The 1-based position of the first match at or after the 1-based start
// position, or -1 when there is none (or the needle is empty).
int findText(const Text &haystack, const Text &needle, int start, CaseRule rule);

// Every match at or after the 0-based byte position replaced.
Text replaceText(const Text &text, const Text &search, const Text &replacement, int start, CaseRule rule);

// The pieces between the separators, in order: n separators give n + 1
// pieces, empty ones included, and an empty text gives none. The separator
// matches as findText's needle does, case included; an empty one splits
// nothing.
TextArray splitText(const Text &text, const Text &separator);

} // namespace platform
