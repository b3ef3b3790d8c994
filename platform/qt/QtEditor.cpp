/*
 * Drives a QTextEdit as the program's rich editor. Text goes in and out as GBK, with the
 * document's paragraph separators replaced by the line end remembered from the last setText.
 * Selection positions are converted both ways between document units and byte offsets by walking
 * the raw text, with a line end counted at its own byte length. Format changes run under a guard
 * that raises formatting_ while they last.
 */
#include "QtControls.h"

#include "QtText.h"

#include <QColor>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace qtgui {
namespace {

constexpr char16_t kParagraphSeparator = 0x2029;

QColor toQColor(platform::Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The line end a text uses, judged by its first one; none found: nothing.
QString lineEndOf(const std::u16string &text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QString();
}

QTextCharFormat toCharFormat(const platform::FontSpec &spec)
{
    QTextCharFormat format;
    // An empty name or a size of zero or less leaves that property out, so merging keeps the
    // current value. The default colour clears the foreground, so the palette's text colour shows.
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

class FormattingGuard {
public:
    // Sets the flag for the guard's lifetime. On destruction it writes false, not the earlier
    // value.
    explicit FormattingGuard(bool &flag) : flag_(flag) { flag_ = true; }
    ~FormattingGuard() { flag_ = false; }

private:
    bool &flag_;
};

} // namespace

RichEditor::RichEditor(QTextEdit *edit) : edit_(edit), lineEnd_(QStringLiteral("\n")) {}

Text RichEditor::text() const
{
    // toRawText keeps the paragraph separators, so each one becomes the remembered line end. With
    // "\r\n", two lines come back joined by CR LF.
    QString raw = edit_->document()->toRawText();
    raw.replace(QChar(kParagraphSeparator), lineEnd_);
    return fromQString(raw);
}

void RichEditor::setText(const Text &text)
{
    std::u16string wide = gbk::toUtf16(text);
    if (QString lineEnd = lineEndOf(wide); !lineEnd.isEmpty())
        lineEnd_ = lineEnd;
    edit_->setPlainText(QString(reinterpret_cast<const QChar *>(wide.data()), static_cast<qsizetype>(wide.size())));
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

int RichEditor::lineCount() const { return edit_->document()->blockCount(); }

// characterCount includes the document's closing paragraph separator, which is not part of the
// text.
int RichEditor::textLength() const { return edit_->document()->characterCount() - 1; }

int RichEditor::bytesBefore(int position) const
{
    const QString raw = edit_->document()->toRawText();
    const int lineEndBytes = static_cast<int>(lineEnd_.size());
    int bytes = 0;
    for (int i = 0; i < position && i < raw.size(); ++i) {
        char16_t unit = raw[i].unicode();
        // A paragraph separator costs the length of the remembered line end: 2 bytes for "\r\n"
        // and 1 for "\n".
        bytes += unit == kParagraphSeparator ? lineEndBytes : gbk::encodedWidth(unit);
    }
    return bytes;
}

int RichEditor::positionAtByte(int byteOffset) const
{
    const QString raw = edit_->document()->toRawText();
    const int lineEndBytes = static_cast<int>(lineEnd_.size());
    int bytes = 0;
    int position = 0;
    while (position < raw.size()) {
        char16_t unit = raw[position].unicode();
        bool pair = QChar::isHighSurrogate(unit) && position + 1 < raw.size()
                    && QChar::isLowSurrogate(raw[position + 1].unicode());
        // The walk stops before any character that would pass byteOffset. An offset that falls
        // inside a two-byte character therefore maps to the start of that character.
        int width = unit == kParagraphSeparator ? lineEndBytes : pair ? 4 : gbk::encodedWidth(unit);
        if (bytes + width > byteOffset)
            break;
        bytes += width;
        position += pair ? 2 : 1;
    }
    return position;
}

int RichEditor::selectionStart() const { return bytesBefore(edit_->textCursor().selectionStart()); }

void RichEditor::setSelectionStart(int start)
{
    QTextCursor cursor = edit_->textCursor();
    // A negative start counts as 0. Setting the position without KeepAnchor collapses any
    // selection.
    cursor.setPosition(positionAtByte(std::max(start, 0)));
    edit_->setTextCursor(cursor);
}

int RichEditor::selectionLength() const
{
    QTextCursor cursor = edit_->textCursor();
    return bytesBefore(cursor.selectionEnd()) - bytesBefore(cursor.selectionStart());
}

void RichEditor::setSelectionLength(int length)
{
    QTextCursor cursor = edit_->textCursor();
    const int start = cursor.selectionStart();
    // The anchor stays at the selection start. The end is found by adding the length in bytes,
    // with a negative length counted as 0.
    const int end = positionAtByte(bytesBefore(start) + std::max(length, 0));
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

// Any non-zero mask turns the reporting on, and zero turns it off.
void RichEditor::notifySelection(int mask) { reportSelection_ = mask != 0; }

} // namespace qtgui
