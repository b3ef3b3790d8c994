#include "QtPlainTextLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <climits>

namespace qtgui {

PlainTextLayout::PlainTextLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

// Qt's layout leaves room for a mark at each line end when it is to show
// them, and keeps the text's width for the horizontal scroll bar when lines
// do not wrap: then it does all the work.
bool PlainTextLayout::laysOutLines() const
{
    const QTextOption option = document()->defaultTextOption();
    return option.wrapMode() != QTextOption::NoWrap
           && !(option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators);
}

// The view asks for lines it has not laid out yet as it paints them, and
// while it sets its scroll bars; what a line's wrapping adds to the count of
// lines reaches the scroll bars once the view is done, not from inside it.
QRectF PlainTextLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (block.isValid() && block.layout()->lineCount() == 0 && laysOutLines()) {
        auto *self = const_cast<PlainTextLayout *>(this);
        const int lines = document()->lineCount();
        self->layOut(block, frameBoundingRect(nullptr).width());
        if (document()->lineCount() != lines && !sizeChangePending_) {
            self->sizeChangePending_ = true;
            QMetaObject::invokeMethod(
                self,
                [self] {
                    self->sizeChangePending_ = false;
                    emit self->documentSizeChanged(self->documentSize());
                },
                Qt::QueuedConnection);
        }
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

// A change within one line lays out that line alone, as in Qt's layout.
void PlainTextLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *text = document();
    const QTextBlock line = text->findBlock(from);
    if (laysOutLines() && text->blockCount() == blockCount_ && line.isValid()
        && line == text->findBlock(qMax(0, from + charsRemoved + charsAdded - 1))) {
        const qreal height = blockBoundingRect(line).height();
        const int lines = text->lineCount();
        layOut(line, frameBoundingRect(nullptr).width());
        if (text->lineCount() != lines)
            emit documentSizeChanged(documentSize());
        if (blockBoundingRect(line).height() == height)
            emit updateBlock(line);
        else
            emit update(QRectF(0., -text->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    blockCount_ = text->blockCount();
}

void PlainTextLayout::layOut(const QTextBlock &line, qreal width)
{
    const qreal margin = document()->documentMargin();
    QTextLayout *layout = line.layout();
    layout->setTextOption(document()->defaultTextOption());
    const qreal lineWidth = (width > 0 ? width : qreal(INT_MAX)) - 2 * margin;
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLeadingIncluded(true);
        row.setLineWidth(lineWidth);
        row.setPosition(QPointF(margin, height));
        height += row.height();
        if (row.leading() < 0)
            height += qCeil(row.leading());
    }
    layout->endLayout();
    QTextBlock(line).setLineCount(line.isVisible() ? layout->lineCount() : 0);
}

} // namespace qtgui
