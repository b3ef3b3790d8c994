#include "UpdatePage.h"

#include "platform/CharsetText.h"
#include "platform/GbkCodec.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Browsers look for the meta tag this far into a page.
constexpr std::size_t kMetaScanBytes = 4096;

// The value after "charset=" in a Content-Type or a meta tag, up to where
// the value ends; empty when there is none.
std::string charsetAfter(std::string_view lower, std::size_t from, std::size_t to)
{
    const std::size_t found = lower.substr(0, to).find("charset=", from);
    if (found == std::string_view::npos)
        return {};
    std::size_t start = found + 8;
    while (start < to && (lower[start] == '"' || lower[start] == '\'' || lower[start] == ' '))
        ++start;
    std::size_t end = start;
    while (end < to
           && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-' || lower[end] == '_'
               || lower[end] == '.' || lower[end] == ':'))
        ++end;
    return std::string(lower.substr(start, end - start));
}

std::string metaCharset(const ByteSet &body)
{
    const std::string head = platform::asciiLowerCase(std::string_view(body).substr(0, kMetaScanBytes));
    for (std::size_t tag = head.find("<meta"); tag != std::string::npos; tag = head.find("<meta", tag + 5)) {
        const std::size_t tagEnd = std::min(head.find('>', tag), head.size());
        if (std::string charset = charsetAfter(head, tag, tagEnd); !charset.empty())
            return charset;
    }
    return {};
}

// Whether the bytes are well-formed UTF-8 (no overlong form, surrogate or
// code point beyond U+10FFFF). A page cut short at the byte limit may end
// within a character, which is not held against it.
bool isUtf8(std::string_view bytes, bool cutShort)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        std::size_t length = 1;
        unsigned char lowest = 0x80; // the second byte's bounds
        unsigned char highest = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            lowest = lead == 0xE0 ? 0xA0 : 0x80;
            highest = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            lowest = lead == 0xF0 ? 0x90 : 0x80;
            highest = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (at + k == bytes.size())
                return cutShort;
            const auto next = static_cast<unsigned char>(bytes[at + k]);
            if (next < (k == 1 ? lowest : 0x80) || next > (k == 1 ? highest : 0xBF))
                return false;
        }
        at += length;
    }
    return true;
}

} // namespace

std::string pageCharset(const platform::WebPage &page)
{
    const std::string contentType = platform::asciiLowerCase(page.contentType);
    if (std::string declared = charsetAfter(contentType, 0, contentType.size()); !declared.empty())
        return declared;
    if (std::string meta = metaCharset(page.body); !meta.empty())
        return meta;
    // A page that says nothing and is not UTF-8 is most likely in the
    // program's own GBK, of which GB18030 is the whole.
    return isUtf8(page.body, page.cutShort) ? "utf-8" : "gb18030";
}

Text pageText(const platform::WebPage &page)
{
    if (std::optional<Text> text = platform::textFromCharset(page.body, pageCharset(page)))
        return *text;
    return gbk::fromUtf8(page.body);
}
