#pragma once

#include "platform/Gui.h"

namespace qtgui {

class StatusPart;

// A status bar of three parts of set widths.
class StatusBar : public platform::StatusBar {
public:
    static constexpr int kPartCount = 3;
    explicit StatusBar(StatusPart *const (&parts)[kPartCount]);
    Text partText(int part) const override;
    void setPartText(int part, const Text &text) override;

private:
    StatusPart *parts_[kPartCount];
};

} // namespace qtgui
