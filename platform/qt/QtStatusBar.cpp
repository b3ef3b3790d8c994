/*
 * Holds the three parts it is given and passes text to and from them, converting between Text and
 * QString; an index outside 0 to 2 reads as empty and writes nothing.
 */
#include "QtStatusBar.h"

#include "QtStatusPart.h"
#include "QtText.h"

#include <iterator>

namespace qtgui {

StatusBar::StatusBar(StatusPart *const (&parts)[kPartCount]) { std::copy(std::begin(parts), std::end(parts), parts_); }

Text StatusBar::partText(int part) const
{
    if (part < 0 || part >= kPartCount)
        return {};
    return fromQString(parts_[part]->text());
}

void StatusBar::setPartText(int part, const Text &text)
{
    if (part >= 0 && part < kPartCount)
        parts_[part]->setText(toQString(text));
}

} // namespace qtgui
