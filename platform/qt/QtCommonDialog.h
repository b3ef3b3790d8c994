#pragma once

#include "platform/Gui.h"

#include <QString>

class QWidget;

namespace qtgui {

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

// "txt|*.txt|all|*" as a Qt name filter list: "txt (*.txt);;all (*)".
QString toQtNameFilters(const Text &filter);

} // namespace qtgui
