#pragma once

#include "Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Bytes in a named character set (as a web page declares it: "UTF-8",
// "GBK", "gb2312", "Big5", ...) as the program's GBK text. The GBK family
// is taken as it is, being GBK already; UTF-8 and the rest are converted, a
// byte that does not decode becoming '?'. Nothing for a set not known here.
std::optional<Text> textFromCharset(const ByteSet &bytes, std::string_view charset);

// Bytes with every ASCII capital made small, byte by byte: for text whose
// markup is ASCII whatever its character set, such as a Content-Type or the
// head of a web page, searched for names written in either case.
std::string asciiLowerCase(std::string_view bytes);

} // namespace platform
