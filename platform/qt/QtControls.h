#pragma once

#include "platform/Gui.h"

class QComboBox;
class QLabel;
class QTextEdit;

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

class RichEditor : public platform::RichEditor {
public:
    explicit RichEditor(QTextEdit *edit) : edit_(edit) {}
    Text text() const override;
    void setText(const Text &text) override;

private:
    QTextEdit *edit_;
};

// Holds the file dialog's settings; the dialog itself is made when shown.
class CommonDialog : public platform::CommonDialog {
public:
    void setFilter(const Text &filter) override { filter_ = filter; }
    void setDefaultExtension(const Text &extension) override { defaultExtension_ = extension; }
    void setTitle(const Text &title) override { title_ = title; }

    const Text &filter() const { return filter_; }
    const Text &defaultExtension() const { return defaultExtension_; }
    const Text &title() const { return title_; }

private:
    Text filter_;
    Text defaultExtension_;
    Text title_;
};

} // namespace qtgui
