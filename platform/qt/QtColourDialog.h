/*
 * Qt's colour dialog for the platform: colour() answers the last pick from show(), white until one
 * is made.
 */
#pragma once

#include "platform/Gui.h"

class QWidget;

namespace qtgui {

class ColourDialog : public platform::ColourDialog {
public:
    explicit ColourDialog(QWidget *parent) : parent_(parent) {}
    bool show() override;
    platform::Colour colour() const override { return colour_; }

private:
    QWidget *parent_;
    platform::Colour colour_ = 0xFFFFFF;
};

} // namespace qtgui
