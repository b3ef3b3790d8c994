#include "QtDocumentText.h"

#include "QtText.h"

#include <QTextDocument>

#include <algorithm>

namespace qtgui {
namespace {

// A few kilobytes of GBK: the first sentence costs next to nothing to convert.
constexpr qsizetype kUnitsPerRead = 4096;

} // namespace

DocumentText::DocumentText(const QTextDocument &document, QString lineEnd, OwnLineEnds ownLineEnds)
    : raw_(document.toRawText()),
      lineEnd_(std::move(lineEnd)),
      ownLineEnds_(std::move(ownLineEnds))
{}

bool DocumentText::readMore(Text &into)
{
    if (read_ >= raw_.size())
        return false;
    qsizetype size = std::min(kUnitsPerRead, raw_.size() - read_);
    // A surrogate pair converts as one character only when it is read whole.
    if (read_ + size < raw_.size() && raw_[read_ + size - 1].isHighSurrogate() && raw_[read_ + size].isLowSurrogate())
        --size;
    const QStringView part = QStringView(raw_).sliced(read_, size);
    read_ += size;
    // Every paragraph separator in the document ends a line.
    QString written;
    written.reserve(size + size / 8);
    qsizetype from = 0;
    for (qsizetype at = part.indexOf(QChar::ParagraphSeparator); at >= 0;
         at = part.indexOf(QChar::ParagraphSeparator, from)) {
        written.append(part.sliced(from, at - from));
        const bool own =
            ownLineEndsRead_ < ownLineEnds_.size() && ownLineEnds_[ownLineEndsRead_].first == lineBreaksRead_;
        written.append(own ? ownLineEnds_[ownLineEndsRead_++].second : lineEnd_);
        ++lineBreaksRead_;
        from = at + 1;
    }
    written.append(part.sliced(from));
    into += fromQString(written);
    return true;
}

} // namespace qtgui
