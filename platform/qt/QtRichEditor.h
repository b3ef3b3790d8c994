#pragma once

#include "QtDocumentText.h"
#include "platform/Gui.h"

#include <QString>
#include <memory>

class QTextBlock;

namespace qtgui {

class PlainTextEdit;

// The editor on a QPlainTextEdit, which lays out only the lines it shows and
// those an edit touches, whatever the length of the text. The document keeps
// every line break as a paragraph break; the editor gives its text back with
// each line end as it was given ("\r\n", "\r", "\n", U+2029), so a file
// opened and saved unchanged keeps its bytes, and writes the line breaks the
// user makes with the text's first line end. Positions are mapped between the
// document's characters and the GBK bytes the program counts; the breaks the
// widget makes in lines too long to lay out whole count for nothing.
class RichEditor : public platform::RichEditor {
public:
    explicit RichEditor(PlainTextEdit *edit);
    ~RichEditor() override;
    Text text() const override;
    void setText(Text text) override;
    std::unique_ptr<platform::TextSource> textSource() const override;
    int findText(const Text &needle, platform::CaseRule rule) const override;
    void editText(const Text &text) override;
    void beginEdit() override;
    void endEdit() override;

    void undo() override;
    void cut() override;
    void copy() override;
    void paste() override;
    void deleteSelection() override;

    int lineCount() const override;
    int textLength() const override;
    int textByteLength() const override;

    int selectionStart() const override;
    void setSelectionStart(int start) override;
    int selectionLength() const override;
    void setSelectionLength(int length) override;

    void setFontFormat(const platform::FontSpec &format) override;
    void setColourFormat(const platform::FontSpec &format) override;
    void setBackgroundColour(platform::Colour colour) override;
    void notifySelection(int mask) override;

    // Formatting is no change of the text: the text-changed event is held
    // back while a format is applied.
    bool isFormatting() const { return formatting_; }
    bool reportsSelectionChanges() const { return reportSelection_; }

private:
    class ByteMeasure;
    class LineBreakKeys;

    void setLineEnd(const QString &lineEnd);
    void markLineEnds(const QString &text, int firstLine);
    void forgetMeasures(int from, int added) const;
    void breakLine();
    DocumentText::OwnLineEnds ownLineEnds() const;
    // Whether any line has a line end of its own, or none at all.
    bool linesMarked() const;
    // The line end written before a line, and its length in bytes.
    QString lineEndBefore(const QTextBlock &line) const;
    int lineEndBytesBefore(const QTextBlock &line) const;

    PlainTextEdit *edit_;
    std::unique_ptr<LineBreakKeys> lineBreakKeys_;
    QString lineEnd_;
    int lineEndBytes_ = 1;
    // Whether a line has been given a line end of its own since the text
    // was loaded: only the loaded text and edits of the whole text mark
    // lines, and loading drops the undo history that could bring marks back.
    bool linesMarked_ = false;
    bool formatting_ = false;
    bool reportSelection_ = true;
};

} // namespace qtgui
