#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextFormat>
#include <vector>

namespace qtgui {

// On a line's block format: the line end written before that line, where it
// is not the text's own; empty on a line that only continues the one before.
constexpr int kLineEndBefore = QTextFormat::UserProperty + 1;

// The editor's widget: a QPlainTextEdit whose document is laid out by a
// PlainTextLayout, and which takes lines of any length. Qt itemizes, shapes
// and measures a paragraph whole at every layout, paint and blink of the
// caret, so one line of megabytes would keep the program busy for good. A
// line longer than kLongestLine characters is therefore held as several
// paragraphs, each after the first continuing the line before it: wrapped,
// it shows as the lines it wraps to. The widget keeps those breaks from all
// else the user meets: the keys move, select and delete over them as if
// they were not there, copied and dragged text leaves them out, and a long
// line pasted or dropped is held the same way.
class PlainTextEdit : public QPlainTextEdit {
public:
    static constexpr qsizetype kLongestLine = 4096;

    explicit PlainTextEdit(QWidget *parent = nullptr);

    // How many UTF-16 units at i the document takes for one line break, as
    // QTextCursor::insertText does: two for "\r\n", one for "\n", "\r",
    // U+2029 and the document's two frame marks, none for anything else.
    static qsizetype lineBreakAt(QStringView text, qsizetype i);
    // Whether a line of the document is a piece that continues the one before.
    static bool continuesLine(const QTextBlock &line);
    // How many of the document's lines continue the line before them.
    int continuedLines() const;

    // Inserts a text at a cursor, in one edit: the lines it makes take the
    // block format of the line it goes into, without that line's own line
    // end, and a long line is held as the pieces described above. The
    // cursor ends after the text.
    void insertLines(QTextCursor &cursor, const QString &text, const QTextCharFormat &format);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Where a text inserted after `carried` characters of a line breaks its
    // long lines: the position of each piece that continues a line.
    static std::vector<qsizetype> piecesOf(QStringView text, qsizetype carried);
    void stepOverContinuation(QKeyEvent *event);
    void keepCaretLineShaped();

    // Lines are only ever made to continue others by insertLines; until it
    // has made one, none does, and the count is never looked into.
    bool continuesAny_ = false;
    mutable bool counted_ = true;
    mutable int continuedLines_ = 0;
    mutable int countedBlocks_ = 1;
    // Where the line that keeps its shaped text is.
    QTextCursor caretLine_;
};

} // namespace qtgui
