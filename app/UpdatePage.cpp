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

} // namespace

std::string pageCharset(const platform::WebPage &page)
{
    const std::string contentType = platform::asciiLowerCase(page.contentType);
    if (std::string declared = charsetAfter(contentType, 0, contentType.size()); !declared.empty())
        return declared;
    if (std::string meta = metaCharset(page.body); !meta.empty())
        return meta;
    return "utf-8";
}

Text pageText(const platform::WebPage &page)
{
    if (std::optional<Text> text = platform::textFromCharset(page.body, pageCharset(page)))
        return *text;
    return gbk::fromUtf8(page.body);
}
