#pragma once

#include "platform/GbkCodec.h"

#include <QString>

// The one crossing between the program's GBK texts and Qt's strings.
inline QString toQString(std::string_view gbkText)
{
    std::u16string wide = gbk::toUtf16(gbkText);
    return QString(reinterpret_cast<const QChar *>(wide.data()), static_cast<qsizetype>(wide.size()));
}

inline Text fromQString(const QString &string)
{
    return gbk::fromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t *>(string.utf16()), static_cast<size_t>(string.size())));
}
