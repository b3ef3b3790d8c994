#include "QtRichEditor.h"

#include "QtFormats.h"
#include "QtLongWork.h"
#include "QtPlainTextEdit.h"
#include "QtText.h"

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <malloc.h>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace qtgui {
namespace {

constexpr int kDefaultPointSize = 9;

// A large text passes through buffers of a megabyte or more while it loads
// or saves. Left to itself, malloc soon serves such sizes from the heap,
// where what they leave when freed stays resident; mapped on their own they
// are given back at once, and a text costs its size alone.
void keepLargeBuffersMapped()
{
    static const bool tuned = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    Q_UNUSED(tuned);
}

// Gives the system back the memory pages that hold only bytes of a text
// before `end`, which are in the document by then and never read again: a
// large text is then not held twice while it goes in. The pages read as
// zeros afterwards; the allocation itself stays as it was.
void giveBackBytesBefore(const Text &text, size_t end)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t from = (start + page - 1) & ~(page - 1);
    const std::uintptr_t to = (start + end) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
}

// Where the piece of a GBK text that starts at `from` ends: after the first
// line break once a megabyte is in it, which cuts neither a character (no
// byte of a GBK character is a CR or an LF) nor a "\r\n"; in a line that goes
// on for another megabyte, after the character that ends its first; or at
// the end.
size_t pieceEnd(const Text &text, size_t from)
{
    constexpr size_t kPieceBytes = 1 << 20;
    if (text.size() - from <= kPieceBytes)
        return text.size();
    const size_t at = text.find_first_of("\r\n", from + kPieceBytes);
    if (at != Text::npos && at - from <= 2 * kPieceBytes)
        return at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
    size_t end = from;
    while (end - from < kPieceBytes)
        end += gbk::characterLength(text, end);
    return end;
}

// The line end of the line breaks made in a text that has none of its own.
QString newLineEnd() { return QStringLiteral("\n"); }

// The line end a text uses, judged by its first one; none found: nothing.
QString lineEndOf(const Text &text)
{
    const size_t at = text.find_first_of("\r\n");
    if (at == Text::npos)
        return QString();
    if (text[at] == '\n')
        return QStringLiteral("\n");
    return at + 1 < text.size() && text[at + 1] == '\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

bool pairAt(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

qsizetype unitsAt(QStringView text, qsizetype i) { return pairAt(text, i) ? 2 : 1; }

// The bytes the character at i is written with.
int widthAt(QStringView text, qsizetype i)
{
    return pairAt(text, i) ? gbk::encodedWidth(text[i].unicode(), text[i + 1].unicode())
                           : gbk::encodedWidth(text[i].unicode());
}

// A line once measured keeps the bytes of its own text as a revision of its
// own, below any that Qt gives, until a change touches it (see
// forgetMeasures). An undo may give a line back the revision it had before
// the change it takes back, which is the measure of the text it brings back.
constexpr int kMeasured = -16;

bool isMeasured(const QTextBlock &line) { return line.revision() <= kMeasured; }

int measureLine(const QTextBlock &line, QStringView text)
{
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); i += unitsAt(text, i))
        bytes += widthAt(text, i);
    QTextBlock(line).setRevision(kMeasured - bytes);
    return bytes;
}

// The bytes of a line's own text, without its line end.
int lineBytes(const QTextBlock &line)
{
    return isMeasured(line) ? kMeasured - line.revision() : measureLine(line, line.text());
}

int gbkWidth(QStringView text)
{
    int bytes = 0;
    for (QChar unit : text)
        bytes += gbk::encodedWidth(unit.unicode());
    return bytes;
}

QTextCharFormat toCharFormat(const platform::FontSpec &spec)
{
    QTextCharFormat format;
    if (!spec.fontName.empty())
        format.setFontFamilies({resolveFontFamily(toQString(spec.fontName))});
    if (spec.fontSize > 0)
        format.setFontPointSize(spec.fontSize);
    if (spec.colour == platform::kDefaultColour)
        format.clearForeground();
    else
        format.setForeground(toQColor(spec.colour));
    return format;
}

// Holds text changes back while it lives; guards nest.
class FormattingGuard {
public:
    explicit FormattingGuard(bool &flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FormattingGuard() { flag_ = before_; }

private:
    bool &flag_;
    const bool before_;
};

} // namespace

// Enter and Shift+Enter both make a new line: Qt would put a line separator
// inside the line for Shift+Enter, which a file keeps as a character of its
// own, and would give the new line the line end of the one it was split from.
class RichEditor::LineBreakKeys : public QObject {
public:
    explicit LineBreakKeys(RichEditor &editor) : editor_(editor) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || editor_.edit_->isReadOnly())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::InsertParagraphSeparator) && !key->matches(QKeySequence::InsertLineSeparator))
            return false;
        editor_.breakLine();
        return true;
    }

private:
    RichEditor &editor_;
};

// The editor's own font is the one a rich edit has on the desktop the program
// was made for, 宋体 at 9 points, which is also the format the program gives
// typed text. A typed character then never changes the height of its line,
// so a keystroke lays out and paints that line alone, not the whole view.
RichEditor::RichEditor(PlainTextEdit *edit) : edit_(edit), lineBreakKeys_(std::make_unique<LineBreakKeys>(*this))
{
    setLineEnd(newLineEnd());
    edit_->setFont(QFont(resolveFontFamily(QStringLiteral("宋体")), kDefaultPointSize));
    // A change of the text's width has QPlainTextEdit make a layout object
    // for every line of the text, about 350 bytes each, kept until the line
    // goes: a scroll bar that came and went with the text's length would
    // cost a large text half its size again.
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    keepLargeBuffersMapped();
    edit_->installEventFilter(lineBreakKeys_.get());
    // Qt gives a line no new revision when it takes in the line after it.
    QObject::connect(edit_->document(), &QTextDocument::contentsChange, lineBreakKeys_.get(),
                     [this](int from, int, int added) { forgetMeasures(from, added); });
}

// What a change touched is measured afresh when next asked for: only lines
// measured since their last change keep a measure.
void RichEditor::forgetMeasures(int from, int added) const
{
    for (QTextBlock line = edit_->document()->findBlock(from); line.isValid() && line.position() <= from + added;
         line = line.next()) {
        if (isMeasured(line))
            line.setRevision(0);
    }
}

RichEditor::~RichEditor() = default;

void RichEditor::setLineEnd(const QString &lineEnd)
{
    lineEnd_ = lineEnd;
    lineEndBytes_ = gbkWidth(lineEnd);
}

bool RichEditor::linesMarked() const { return linesMarked_ || edit_->continuedLines() > 0; }

QString RichEditor::lineEndBefore(const QTextBlock &line) const
{
    if (!linesMarked())
        return lineEnd_;
    const QVariant own = line.blockFormat().property(kLineEndBefore);
    return own.isValid() ? own.toString() : lineEnd_;
}

int RichEditor::lineEndBytesBefore(const QTextBlock &line) const
{
    return linesMarked() ? gbkWidth(lineEndBefore(line)) : lineEndBytes_;
}

Text RichEditor::text() const
{
    LongWork work;
    DocumentText source(*edit_->document(), lineEnd_, ownLineEnds());
    // Room for two bytes a unit, which all but a few characters take at
    // most, is set aside before any is written: the text does not move to
    // ever larger buffers, each of whose pages the system must first hand out.
    Text whole;
    whole.reserve(static_cast<size_t>(source.units()) * 2);
    while (source.readMore(whole))
        work.step(source.unitsRead(), source.units());
    return whole;
}

// The text is converted a part at a time, and each part searched together
// with the end of the part before, where a match may have begun: the text is
// never held whole, in GBK or as a copy of the document's characters. The
// lines read on the way are measured, for the selection of what is found.
int RichEditor::findText(const Text &needle, platform::CaseRule rule) const
{
    constexpr qsizetype kUnitsPerPart = 16384;
    if (needle.empty())
        return -1;
    LongWork work;
    const QTextDocument &document = *edit_->document();
    Text window;
    int windowStart = 0; // the bytes of the text before the window
    // Where the lines read begin in the window, each on a character.
    std::vector<size_t> lineStarts;
    QString part;
    part.reserve(kUnitsPerPart + PlainTextEdit::kLongestLine + 16);
    size_t partBytes = 0;
    for (QTextBlock line = document.firstBlock(); line.isValid();) {
        const QString text = line.text();
        lineStarts.push_back(window.size() + partBytes);
        partBytes += isMeasured(line) ? lineBytes(line) : measureLine(line, text);
        part += text;
        line = line.next();
        if (line.isValid()) {
            const QString lineEnd = lineEndBefore(line);
            part += lineEnd;
            partBytes += gbkWidth(lineEnd);
        }
        if (part.size() < kUnitsPerPart && line.isValid())
            continue;
        window += fromQString(part);
        part.clear();
        partBytes = 0;
        if (const int found = platform::findText(window, needle, 1, rule); found != -1)
            return windowStart + found;
        // A match that begins before the window's last needle.size() - 1
        // bytes ends inside the window, and there is none: the search goes
        // on from the first character of those bytes.
        const size_t keepFrom = window.size() - std::min(window.size(), needle.size() - 1);
        auto lineStart = std::upper_bound(lineStarts.begin(), lineStarts.end(), keepFrom);
        size_t kept = lineStart == lineStarts.begin() ? 0 : *std::prev(lineStart);
        while (kept < keepFrom)
            kept += gbk::characterLength(window, kept);
        windowStart += static_cast<int>(kept);
        window.erase(0, kept);
        lineStarts.clear();
        work.step(line.isValid() ? line.position() : document.characterCount(), document.characterCount());
    }
    return -1;
}

DocumentText::OwnLineEnds RichEditor::ownLineEnds() const
{
    DocumentText::OwnLineEnds own;
    if (!linesMarked())
        return own;
    // Lines share a handful of block formats: each is looked into once.
    std::unordered_map<int, std::optional<QString>> byFormat;
    qsizetype lineBreak = 0;
    for (QTextBlock line = edit_->document()->firstBlock().next(); line.isValid(); line = line.next(), ++lineBreak) {
        auto format = byFormat.find(line.blockFormatIndex());
        if (format == byFormat.end()) {
            const QTextBlockFormat block = line.blockFormat();
            std::optional<QString> lineEnd;
            if (block.hasProperty(kLineEndBefore))
                lineEnd = block.stringProperty(kLineEndBefore);
            format = byFormat.emplace(line.blockFormatIndex(), lineEnd).first;
        }
        if (format->second)
            own.emplace_back(lineBreak, *format->second);
    }
    return own;
}

// A text goes in a piece at a time, so that a long one can show its progress
// and let the windows repaint meanwhile. The text is shown as setPlainText
// shows it: in the format typed text would take, the caret at the start.
void RichEditor::setText(Text text)
{
    LongWork work;
    QTextDocument &document = *edit_->document();
    const QTextCharFormat format = edit_->textCursor().charFormat();
    linesMarked_ = false;
    const QString lineEnd = lineEndOf(text);
    setLineEnd(lineEnd.isEmpty() ? newLineEnd() : lineEnd);
    {
        // One text change for the whole load, once all of it is in.
        FormattingGuard loading(formatting_);
        edit_->setPlainText(QString());
        // The pieces and their line ends are what was given, not edits to undo.
        document.setUndoRedoEnabled(false);
        QTextCursor end(&document);
        for (size_t from = 0; from < text.size();) {
            const size_t to = pieceEnd(text, from);
            const QString piece = toQString(std::string_view(text).substr(from, to - from));
            const int firstLine = document.blockCount() - 1;
            end.movePosition(QTextCursor::End);
            edit_->insertLines(end, piece, format);
            markLineEnds(piece, firstLine);
            giveBackBytesBefore(text, to);
            from = to;
            work.step(static_cast<qint64>(from), static_cast<qint64>(text.size()));
        }
        document.setUndoRedoEnabled(true);
        edit_->moveCursor(QTextCursor::Start);
    }
    emit edit_->textChanged();
}

// Shown as a loaded text is: in the format typed text would take, with the
// caret at the start.
void RichEditor::editText(const Text &text)
{
    const QString unicode = toQString(text);
    QTextCursor cursor = edit_->textCursor();
    const QTextCharFormat format = cursor.charFormat();
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    edit_->insertLines(cursor, unicode, format);
    markLineEnds(unicode, 0);
    cursor.endEditBlock();
    cursor.setPosition(0);
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
}

void RichEditor::beginEdit() { QTextCursor(edit_->document()).beginEditBlock(); }

void RichEditor::endEdit() { QTextCursor(edit_->document()).endEditBlock(); }

// The document keeps every line break as a paragraph separator: the lines
// whose break before them is not the text's line end keep theirs on their
// block format, which edits carry along and undo restores.
void RichEditor::markLineEnds(const QString &text, int firstLine)
{
    FormattingGuard guard(formatting_);
    QTextDocument &document = *edit_->document();
    // Laid out once, at the end.
    QTextCursor marks(&document);
    marks.beginEditBlock();
    QTextBlock block = document.findBlockByNumber(firstLine);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = PlainTextEdit::lineBreakAt(text, i);
        if (units == 0) {
            ++i;
            continue;
        }
        // The pieces of a line too long to lay out whole are no lines.
        do
            block = block.next();
        while (PlainTextEdit::continuesLine(block));
        const QStringView lineEnd = QStringView(text).sliced(i, units);
        if (lineEnd != lineEnd_) {
            QTextBlockFormat format = block.blockFormat();
            format.setProperty(kLineEndBefore, lineEnd.toString());
            QTextCursor(block).setBlockFormat(format);
            linesMarked_ = true;
        }
        i += units;
    }
    marks.endEditBlock();
}

void RichEditor::breakLine()
{
    QTextCursor cursor = edit_->textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextBlock line = cursor.block();
    const bool beforeNextPiece = cursor.atBlockEnd() && PlainTextEdit::continuesLine(line.next());
    if (beforeNextPiece)
        line = line.next();
    QTextBlockFormat format = line.blockFormat();
    format.clearProperty(kLineEndBefore);
    if ((beforeNextPiece || cursor.atBlockStart()) && PlainTextEdit::continuesLine(line)) {
        // The line already shows broken there: its pieces become two lines.
        QTextCursor(line).setBlockFormat(format);
        cursor.setPosition(line.position());
    } else {
        // The new line starts after the break, and the break is a new one.
        cursor.insertBlock(format, cursor.charFormat());
    }
    cursor.endEditBlock();
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
}

std::unique_ptr<platform::TextSource> RichEditor::textSource() const
{
    return std::make_unique<DocumentText>(*edit_->document(), lineEnd_, ownLineEnds());
}

void RichEditor::undo() { edit_->undo(); }
void RichEditor::cut() { edit_->cut(); }
void RichEditor::copy() { edit_->copy(); }
void RichEditor::paste() { edit_->paste(); }

void RichEditor::deleteSelection()
{
    QTextCursor cursor = edit_->textCursor();
    cursor.removeSelectedText();
    edit_->setTextCursor(cursor);
}

int RichEditor::lineCount() const { return edit_->document()->blockCount() - edit_->continuedLines(); }

int RichEditor::textLength() const { return edit_->document()->characterCount() - 1 - edit_->continuedLines(); }

// The document's characters measured in the bytes of the GBK text the editor
// gives back: a line break counts as the line end it is written with, a
// surrogate pair as the one character it stands for.
class RichEditor::ByteMeasure {
public:
    explicit ByteMeasure(const RichEditor &editor)
        : editor_(editor),
          document_(*editor.edit_->document()),
          linesMarked_(editor.linesMarked())
    {}

    // Each line starts where the one before it ends: the document is asked
    // for the first line's position alone, which walks its tree of lines.
    int bytesBetween(int from, int to) const
    {
        int bytes = 0;
        QTextBlock line = document_.findBlock(from);
        for (int start = line.position(); line.isValid() && start < to;) {
            const int length = line.length() - 1;
            if (start >= from && start + length <= to) {
                bytes += lineBytes(line);
            } else {
                const QString text = line.text();
                for (qsizetype i = std::max(from - start, 0); i < text.size() && start + i < to; i += unitsAt(text, i))
                    bytes += widthAt(text, i);
            }
            const QTextBlock next = line.next();
            if (next.isValid() && start + length < to)
                bytes += lineEndBytesBefore(next);
            start += line.length();
            line = next;
        }
        return bytes;
    }

    // The position reached from a position by moving on at most that many
    // bytes, always on a whole character.
    int positionAfterBytes(int from, int byteCount) const
    {
        int bytes = 0;
        QTextBlock line = document_.findBlock(from);
        for (int start = line.position(); line.isValid();) {
            const int length = line.length() - 1;
            if (start < from || bytes + lineBytes(line) > byteCount) {
                const QString text = line.text();
                for (qsizetype i = std::max(from - start, 0); i < text.size(); i += unitsAt(text, i)) {
                    bytes += widthAt(text, i);
                    if (bytes > byteCount)
                        return start + static_cast<int>(i);
                }
            } else {
                bytes += lineBytes(line);
            }
            const QTextBlock next = line.next();
            if (!next.isValid())
                return start + length;
            bytes += lineEndBytesBefore(next);
            if (bytes > byteCount)
                return start + length;
            start += line.length();
            line = next;
        }
        return document_.characterCount() - 1;
    }

private:
    // Lines share a handful of block formats: each is looked into once.
    int lineEndBytesBefore(const QTextBlock &line) const
    {
        if (!linesMarked_)
            return editor_.lineEndBytes_;
        const int format = line.blockFormatIndex();
        for (const auto &[index, bytes] : lineEnds_) {
            if (index == format)
                return bytes;
        }
        lineEnds_.emplace_back(format, editor_.lineEndBytesBefore(line));
        return lineEnds_.back().second;
    }

    const RichEditor &editor_;
    const QTextDocument &document_;
    const bool linesMarked_;
    mutable std::vector<std::pair<int, int>> lineEnds_;
};

int RichEditor::selectionStart() const
{
    return ByteMeasure(*this).bytesBetween(0, edit_->textCursor().selectionStart());
}

void RichEditor::setSelectionStart(int start)
{
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(ByteMeasure(*this).positionAfterBytes(0, std::max(start, 0)));
    edit_->setTextCursor(cursor);
}

int RichEditor::textByteLength() const
{
    return ByteMeasure(*this).bytesBetween(0, edit_->document()->characterCount() - 1);
}

int RichEditor::selectionLength() const
{
    const QTextCursor cursor = edit_->textCursor();
    return ByteMeasure(*this).bytesBetween(cursor.selectionStart(), cursor.selectionEnd());
}

void RichEditor::setSelectionLength(int length)
{
    QTextCursor cursor = edit_->textCursor();
    const int start = cursor.selectionStart();
    const int end = ByteMeasure(*this).positionAfterBytes(start, std::max(length, 0));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

void RichEditor::setFontFormat(const platform::FontSpec &format)
{
    FormattingGuard guard(formatting_);
    edit_->mergeCurrentCharFormat(toCharFormat(format));
}

void RichEditor::setColourFormat(const platform::FontSpec &format)
{
    // Only the insertion point: recolouring a selection would change the
    // document on every keystroke.
    if (edit_->textCursor().hasSelection())
        return;
    FormattingGuard guard(formatting_);
    edit_->mergeCurrentCharFormat(toCharFormat(format));
}

void RichEditor::setBackgroundColour(platform::Colour colour)
{
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, toQColor(colour));
    edit_->setPalette(palette);
}

void RichEditor::notifySelection(int mask) { reportSelection_ = mask != 0; }

} // namespace qtgui
