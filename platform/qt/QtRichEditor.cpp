#include "QtRichEditor.h"

#include "QtDocumentText.h"
#include "QtFormats.h"
#include "QtText.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace qtgui {
namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr int kDefaultPointSize = 9;

// The line end a text uses, judged by its first one; none found: nothing.
QString lineEndOf(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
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
    explicit FormattingGuard(bool &flag) : flag_(flag) { flag_ = true; }
    ~FormattingGuard() { flag_ = false; }

private:
    bool &flag_;
};

} // namespace

// The editor's own font is the one a rich edit has on the desktop the program
// was made for, 宋体 at 9 points, which is also the format the program gives
// typed text. A typed character then never changes the height of its line,
// so a keystroke lays out and paints that line alone, not the whole view.
RichEditor::RichEditor(QPlainTextEdit *edit) : edit_(edit), lineEnd_(QStringLiteral("\n"))
{
    edit_->setFont(QFont(resolveFontFamily(QStringLiteral("宋体")), kDefaultPointSize));
}

Text RichEditor::text() const
{
    QString raw = edit_->document()->toRawText();
    raw.replace(QChar(kParagraphSeparator), lineEnd_);
    // Shift+Enter breaks the line inside a paragraph; GB18030 would write that
    // separator as junk bytes, while the user meant a line end.
    raw.replace(QChar::LineSeparator, lineEnd_);
    return fromQString(raw);
}

void RichEditor::setText(const Text &text)
{
    const QString unicode = toQString(text);
    if (QString lineEnd = lineEndOf(unicode); !lineEnd.isEmpty())
        lineEnd_ = lineEnd;
    edit_->setPlainText(unicode);
}

std::unique_ptr<platform::TextSource> RichEditor::textSource() const
{
    return std::make_unique<DocumentText>(*edit_->document(), lineEnd_);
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

int RichEditor::textLength() const { return edit_->document()->characterCount() - 1; }

// The document's characters measured in the bytes of the GBK text the editor
// gives back: a paragraph break or a line break within one counts as its line
// end, a surrogate pair as one four-byte character.
class RichEditor::ByteMeasure {
public:
    ByteMeasure(const QTextDocument &document, const QString &lineEnd)
        : raw_(document.toRawText()),
          lineEndBytes_(static_cast<int>(lineEnd.size()))
    {}

    int bytesBetween(int from, int to) const
    {
        int bytes = 0;
        for (int position = from; position < to && position < raw_.size();) {
            bytes += widthAt(position);
            position += unitsAt(position);
        }
        return bytes;
    }

    // The position reached from a position by moving on at most that many
    // bytes, always on a whole character.
    int positionAfterBytes(int from, int byteCount) const
    {
        int position = from;
        for (int bytes = 0; position < raw_.size(); position += unitsAt(position)) {
            bytes += widthAt(position);
            if (bytes > byteCount)
                break;
        }
        return std::min(position, static_cast<int>(raw_.size()));
    }

private:
    bool pairAt(int position) const
    {
        return QChar::isHighSurrogate(raw_[position].unicode()) && position + 1 < raw_.size()
               && QChar::isLowSurrogate(raw_[position + 1].unicode());
    }
    int unitsAt(int position) const { return pairAt(position) ? 2 : 1; }
    int widthAt(int position) const
    {
        const char16_t unit = raw_[position].unicode();
        if (unit == kParagraphSeparator || unit == QChar::LineSeparator)
            return lineEndBytes_;
        return pairAt(position) ? 4 : gbk::encodedWidth(unit);
    }

    const QString raw_;
    const int lineEndBytes_;
};

int RichEditor::selectionStart() const
{
    return ByteMeasure(*edit_->document(), lineEnd_).bytesBetween(0, edit_->textCursor().selectionStart());
}

void RichEditor::setSelectionStart(int start)
{
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(ByteMeasure(*edit_->document(), lineEnd_).positionAfterBytes(0, std::max(start, 0)));
    edit_->setTextCursor(cursor);
}

int RichEditor::selectionLength() const
{
    const QTextCursor cursor = edit_->textCursor();
    return ByteMeasure(*edit_->document(), lineEnd_).bytesBetween(cursor.selectionStart(), cursor.selectionEnd());
}

void RichEditor::setSelectionLength(int length)
{
    QTextCursor cursor = edit_->textCursor();
    const int start = cursor.selectionStart();
    const int end = ByteMeasure(*edit_->document(), lineEnd_).positionAfterBytes(start, std::max(length, 0));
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
