#pragma once

#include "Text.h"

#include <string>
#include <string_view>

// Conversion between the program's GBK texts and Unicode, through iconv's
// GB18030 (a superset of GBK that is byte-identical on GBK characters). Each
// character is written as a code that is read back as that character, and
// each code read is written back as it was.
//
// Bytes that do not decode are carried as the lone surrogates U+DC80..U+DCFF
// (one per byte) and turned back into the same byte on the way out, so any
// byte string survives a round trip through a Unicode widget unchanged.
namespace gbk {

std::u16string toUtf16(std::string_view gbkText);
Text fromUtf16(std::u16string_view unicode);

std::string toUtf8(const Text &gbkText);
Text fromUtf8(const std::string &utf8);

// The length in bytes of the character that starts at pos: 1, 2 or 4. A
// byte that starts no valid sequence counts as a character of its own.
size_t characterLength(const Text &gbkText, size_t pos);

// Where the text's last whole character starts (0 for an empty text).
size_t lastCharacterStart(const Text &gbkText);

// How many bytes fromUtf16 writes for a UTF-16 code unit that is not part of
// a surrogate pair: 1 for ASCII, for an escaped undecodable byte and for any
// other lone surrogate (written as '?'), 2 for a character with a two-byte
// code, 4 for the rest.
int encodedWidth(char16_t unit);

// How many bytes fromUtf16 writes for a surrogate pair: four.
int encodedWidth(char16_t high, char16_t low);

} // namespace gbk

// The program's own texts are written in UTF-8 source; this gives their GBK form.
inline Text gbkText(std::string_view utf8) { return gbk::fromUtf8(std::string(utf8)); }
