#pragma once

#include "Text.h"

#include <string>
#include <string_view>

// Conversion between the program's GBK texts and Unicode, through iconv's
// GB18030 (a superset of GBK that is byte-identical on GBK characters).
//
// Bytes that do not decode are carried as the lone surrogates U+DC80..U+DCFF
// (one per byte) and turned back into the same byte on the way out, so any
// byte string survives a round trip through a Unicode widget unchanged.
namespace gbk {

std::u16string toUtf16(const Text &gbkText);
Text fromUtf16(const std::u16string &unicode);

std::string toUtf8(const Text &gbkText);
Text fromUtf8(const std::string &utf8);

} // namespace gbk

// The program's own texts are written in UTF-8 source; this gives their GBK form.
inline Text gbkText(std::string_view utf8)
{
    return gbk::fromUtf8(std::string(utf8));
}
