#include "QtPlainTextEdit.h"

#include "QtPlainTextLayout.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <algorithm>
#include <initializer_list>

namespace qtgui {
namespace {

// A long line breaks after a blank among its last characters, where there is
// one, so that a word of a text in words stays whole.
constexpr qsizetype kBlankLookBack = 64;

bool matchesAny(QKeyEvent *event, std::initializer_list<QKeySequence::StandardKey> keys)
{
    return std::any_of(keys.begin(), keys.end(),
                       [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

} // namespace

// The document is made as QPlainTextEdit makes its own, with the layout that
// never looks for the widest line.
PlainTextEdit::PlainTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *text = new QTextDocument(this);
    auto *layout = new PlainTextLayout(text);
    layout->setPaintDevice(viewport());
    text->setDocumentLayout(layout);
    text->setDefaultFont(font());
    text->setTextWidth(-1);
    setDocument(text);
    connect(text, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        // A line that continues another comes or goes only with a line
        // break, or with a change of its block format.
        if (continuesAny_ && (document()->blockCount() != countedBlocks_ || (removed > 0 && added > 0)))
            counted_ = false;
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &PlainTextEdit::keepCaretLineShaped);
}

// Qt shapes a line's text afresh for every layout, paint and blink of the
// caret, and a key lays out and paints the line it types in: that line keeps
// its shaped text while the caret is in it. As each change gets a colour of
// its own, the line is shaped in as many pieces as keys were typed in it.
void PlainTextEdit::keepCaretLineShaped()
{
    const QTextBlock line = textCursor().block();
    if (!caretLine_.isNull() && caretLine_.block() == line)
        return;
    if (!caretLine_.isNull())
        caretLine_.block().layout()->setCacheEnabled(false);
    line.layout()->setCacheEnabled(true);
    caretLine_ = QTextCursor(line);
}

qsizetype PlainTextEdit::lineBreakAt(QStringView text, qsizetype i)
{
    switch (text[i].unicode()) {
    case u'\r': return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    case u'\n':
    case QChar::ParagraphSeparator:
    case 0xFDD0: // QTextBeginningOfFrame
    case 0xFDD1: // QTextEndOfFrame
        return 1;
    default: return 0;
    }
}

bool PlainTextEdit::continuesLine(const QTextBlock &line)
{
    const QTextBlockFormat format = line.blockFormat();
    return format.hasProperty(kLineEndBefore) && format.stringProperty(kLineEndBefore).isEmpty();
}

int PlainTextEdit::continuedLines() const
{
    if (!continuesAny_)
        return 0;
    if (!counted_) {
        // Lines share a handful of block formats: each is looked into once.
        std::vector<std::pair<int, bool>> byFormat;
        continuedLines_ = 0;
        for (QTextBlock line = document()->firstBlock().next(); line.isValid(); line = line.next()) {
            const int format = line.blockFormatIndex();
            auto known =
                std::find_if(byFormat.begin(), byFormat.end(), [format](auto &f) { return f.first == format; });
            if (known == byFormat.end())
                known = byFormat.insert(byFormat.end(), {format, continuesLine(line)});
            continuedLines_ += known->second;
        }
        countedBlocks_ = document()->blockCount();
        counted_ = true;
    }
    return continuedLines_;
}

std::vector<qsizetype> PlainTextEdit::piecesOf(QStringView text, qsizetype carried)
{
    std::vector<qsizetype> pieces;
    qsizetype lineStart = -carried;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const qsizetype units = lineBreakAt(text, i)) {
            i += units - 1;
            lineStart = i + 1;
            continue;
        }
        if (i - lineStart < kLongestLine)
            continue;
        const qsizetype earliest = std::max({lineStart + 1, i - kBlankLookBack, qsizetype(1)});
        qsizetype at = i;
        while (at >= earliest && !text[at - 1].isSpace())
            --at;
        if (at < earliest) {
            // No blank: anywhere between two characters, but never inside
            // a surrogate pair or before a combining mark.
            at = i;
            while (at > earliest && (text[at].isLowSurrogate() || text[at].isMark()))
                --at;
        }
        pieces.push_back(at);
        lineStart = at;
    }
    return pieces;
}

void PlainTextEdit::insertLines(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QTextBlockFormat line = cursor.blockFormat();
    QTextBlockFormat plain = line;
    plain.clearProperty(kLineEndBefore);
    if (line.hasProperty(kLineEndBefore))
        cursor.setBlockFormat(plain);
    const QTextBlock first = cursor.block();
    const std::vector<qsizetype> pieces = piecesOf(text, cursor.positionInBlock());
    if (pieces.empty()) {
        cursor.insertText(text, format);
    } else {
        // The lines an insertion makes take the format of the line it starts
        // in: each piece starts as a line of its own and is marked after.
        std::vector<QTextBlock> continuing;
        continuing.reserve(pieces.size());
        qsizetype from = 0;
        for (qsizetype at : pieces) {
            cursor.insertText(text.sliced(from, at - from), format);
            cursor.insertBlock(plain, format);
            continuing.push_back(cursor.block());
            from = at;
        }
        cursor.insertText(text.sliced(from), format);
        QTextBlockFormat continues = plain;
        continues.setProperty(kLineEndBefore, QString());
        for (const QTextBlock &piece : continuing)
            QTextCursor(piece).setBlockFormat(continues);
        continuesAny_ = true;
        counted_ = false;
    }
    if (line.hasProperty(kLineEndBefore))
        QTextCursor(first).setBlockFormat(line);
    cursor.endEditBlock();
}

// A caret beside a break between pieces of a line stands on both of its
// sides at once. It goes over to the side a key works towards, so that the
// key moves over, selects or deletes the character beyond, as anywhere else.
void PlainTextEdit::stepOverContinuation(QKeyEvent *event)
{
    using Key = QKeySequence::StandardKey;
    const bool selecting =
        matchesAny(event, {Key::SelectPreviousChar, Key::SelectNextChar, Key::SelectPreviousWord, Key::SelectNextWord});
    const bool backward =
        (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier)))
        || matchesAny(event, {Key::Backspace, Key::DeleteStartOfWord, Key::MoveToPreviousChar, Key::MoveToPreviousWord,
                              Key::SelectPreviousChar, Key::SelectPreviousWord});
    const bool forward = matchesAny(event, {Key::Delete, Key::DeleteEndOfWord, Key::MoveToNextChar, Key::MoveToNextWord,
                                            Key::SelectNextChar, Key::SelectNextWord});
    QTextCursor cursor = textCursor();
    if ((!backward && !forward) || (cursor.hasSelection() && !selecting))
        return;
    int position = cursor.position();
    for (QTextBlock line = document()->findBlock(position); line.isValid();) {
        if (backward && position == line.position() && continuesLine(line)) {
            line = line.previous();
            position = line.position() + line.length() - 1;
        } else if (forward && position == line.position() + line.length() - 1 && continuesLine(line.next())) {
            line = line.next();
            position = line.position();
        } else {
            break;
        }
    }
    if (position == cursor.position())
        return;
    // A selection that begins at the break begins on the far side.
    cursor.setPosition(position,
                       selecting && cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}

void PlainTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (continuedLines() > 0)
        stepOverContinuation(event);
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData *PlainTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    std::vector<qsizetype> breaks;
    if (continuedLines() > 0) {
        for (QTextBlock line = document()->findBlock(cursor.selectionStart()).next();
             line.isValid() && line.position() <= cursor.selectionEnd(); line = line.next()) {
            if (continuesLine(line))
                breaks.push_back(line.position() - 1 - cursor.selectionStart());
        }
    }
    if (breaks.empty())
        return QPlainTextEdit::createMimeDataFromSelection();
    // The selection as Qt gives it as plain text, one character for each of
    // the document's, without the breaks between pieces of a line.
    const QString text = QTextDocumentFragment(cursor).toPlainText();
    QString joined;
    joined.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at : breaks) {
        joined.append(QStringView(text).sliced(from, at - from));
        from = at + 1;
    }
    joined.append(QStringView(text).sliced(from));
    auto *data = new QMimeData;
    data->setText(joined);
    return data;
}

void PlainTextEdit::insertFromMimeData(const QMimeData *source)
{
    QTextCursor cursor = textCursor();
    QTextCursor start = cursor;
    start.setPosition(cursor.selectionStart());
    const QString text = source && source->hasText() ? source->text() : QString();
    if (isReadOnly() || piecesOf(text, start.positionInBlock()).empty()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertLines(cursor, text, cursor.charFormat());
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace qtgui
