#pragma once

#include "platform/Gui.h"

class QLabel;

namespace qtgui {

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

} // namespace qtgui
