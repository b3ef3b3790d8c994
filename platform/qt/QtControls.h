#pragma once

#include "platform/Gui.h"

#include <QString>

class QColor;
class QComboBox;
class QLabel;
class QTextEdit;
class QWidget;

namespace qtgui {

class ComboBox : public platform::ComboBox {
public:
    explicit ComboBox(QComboBox *box) : box_(box) {}
    void addItem(const Text &text) override;
    int itemCount() const override;
    Text itemText(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;

private:
    QComboBox *box_;
};

// A status bar of three parts; each part is a label of fixed width.
class StatusBar : public platform::StatusBar {
public:
    static constexpr int kPartCount = 3;
    explicit StatusBar(QLabel *const (&parts)[kPartCount]);
    Text partText(int part) const override;
    void setPartText(int part, const Text &text) override;

private:
    QLabel *parts_[kPartCount];
};

// The editor on a QTextEdit. The document keeps line ends as paragraph
// breaks; the editor gives its text back with the line end of the text it
// was last given ("\r\n", "\r" or "\n"), so a file opened and saved
// unchanged keeps its bytes. Positions are mapped between the document's
// characters and the GBK bytes the program counts.
class RichEditor : public platform::RichEditor {
public:
    explicit RichEditor(QTextEdit *edit);
    Text text() const override;
    void setText(const Text &text) override;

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

    QTextEdit *edit_;
    QString lineEnd_;
    bool formatting_ = false;
    bool reportSelection_ = true;
};

// Holds the dialog's settings; the file or font dialog is made when shown.
class CommonDialog : public platform::CommonDialog {
public:
    explicit CommonDialog(QWidget *parent) : parent_(parent) {}
    void setFilter(const Text &filter) override { filter_ = filter; }
    void setDefaultExtension(const Text &extension) override { defaultExtension_ = extension; }
    void setTitle(const Text &title) override { title_ = title; }
    void setKind(platform::DialogKind kind) override { kind_ = kind; }

    bool open() override;
    Text fileName() const override { return fileName_; }
    Text fontName() const override { return fontName_; }
    int fontSize() const override { return fontSize_; }
    platform::Colour colour() const override { return colour_; }

private:
    bool openFileDialog();
    bool openFontDialog();

    QWidget *parent_;
    Text filter_;
    Text defaultExtension_;
    Text title_;
    platform::DialogKind kind_ = platform::DialogKind::Open;
    Text fileName_;
    Text fontName_;
    int fontSize_ = 0;
    platform::Colour colour_ = platform::kDefaultColour;
};

class ColourDialog : public platform::ColourDialog {
public:
    explicit ColourDialog(QWidget *parent) : parent_(parent) {}
    bool show() override;
    platform::Colour colour() const override { return colour_; }

private:
    QWidget *parent_;
    platform::Colour colour_ = 0xFFFFFF;
};

// A colour the program keeps as red | green << 8 | blue << 16, for Qt.
QColor toQColor(platform::Colour colour);

// "txt|*.txt|all|*" as a Qt name filter list: "txt (*.txt);;all (*)".
QString toQtNameFilters(const Text &filter);
// The installed family that a font name stands for; fontconfig picks a
// Chinese face for names it does not know, such as "宋体".
QString resolveFontFamily(const QString &name);

} // namespace qtgui
