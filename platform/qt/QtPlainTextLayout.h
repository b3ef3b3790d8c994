#pragma once

#include <QPlainTextDocumentLayout>

namespace qtgui {

// The layout of the editor's document: Qt's plain text layout without its
// search for the widest line. Qt's layout remembers the line it found widest
// and, whenever it lays that line out narrower, as a key at the start of a
// text lays out the first line, looks through every line of the text for the
// next widest, leaving a layout object of some 350 bytes on each: a key at
// the start of 50 MB took tens of milliseconds and its memory grew by
// hundreds of megabytes within a few keys. Lines that wrap at the view's
// width are never wider than the text, and the text's width is of no use: as
// long as lines wrap, this layout lays each line out itself, just as Qt's
// does, and never looks for the widest.
class PlainTextLayout : public QPlainTextDocumentLayout {
public:
    explicit PlainTextLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool laysOutLines() const;
    // Lays a line out at the text's width, as Qt's layout does.
    void layOut(const QTextBlock &line, qreal width);

    // The document's line count at the last change Qt's layout saw.
    int blockCount_ = 1;
    bool sizeChangePending_ = false;
};

} // namespace qtgui
