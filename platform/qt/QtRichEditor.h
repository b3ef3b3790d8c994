#pragma once

#include "platform/Gui.h"

#include <QString>

class QPlainTextEdit;

namespace qtgui {

// The editor on a QPlainTextEdit, which lays out only the lines it shows and
// those an edit touches, whatever the length of the text. The document keeps
// line ends as paragraph breaks; the editor gives its text back with the line
// end of the text it was last given ("\r\n", "\r" or "\n"), so a file opened
// and saved unchanged keeps its bytes. Positions are mapped between the
// document's characters and the GBK bytes the program counts.
class RichEditor : public platform::RichEditor {
public:
    explicit RichEditor(QPlainTextEdit *edit);
    Text text() const override;
    void setText(const Text &text) override;
    std::unique_ptr<platform::TextSource> textSource() const override;

    void undo() override;
    void cut() override;
    void copy() override;
    void paste() override;
    void deleteSelection() override;

    int lineCount() const override;
    int textLength() const override;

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

    QPlainTextEdit *edit_;
    QString lineEnd_;
    bool formatting_ = false;
    bool reportSelection_ = true;
};

} // namespace qtgui
