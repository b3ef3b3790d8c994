#include "QtDocumentText.h"

#include "QtText.h"

#include <QTextDocument>

#include <algorithm>

namespace qtgui {
namespace {

// A few kilobytes of GBK: the first sentence costs next to nothing to convert.
constexpr qsizetype kUnitsPerRead = 4096;

} // namespace

DocumentText::DocumentText(const QTextDocument &document, QString lineEnd)
    : raw_(document.toRawText()),
      lineEnd_(std::move(lineEnd))
{}

bool DocumentText::readMore(Text &into)
{
    if (read_ >= raw_.size())
        return false;
    qsizetype size = std::min(kUnitsPerRead, raw_.size() - read_);
    // A surrogate pair converts as one character only when it is read whole.
    if (read_ + size < raw_.size() && raw_[read_ + size - 1].isHighSurrogate() && raw_[read_ + size].isLowSurrogate())
        --size;
    QString part = raw_.mid(read_, size);
    read_ += size;
    part.replace(QChar(QChar::ParagraphSeparator), lineEnd_);
    part.replace(QChar(QChar::LineSeparator), lineEnd_);
    into += fromQString(part);
    return true;
}

} // namespace qtgui
