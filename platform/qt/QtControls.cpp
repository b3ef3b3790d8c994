/*
 * Fits widgets taken from a form to the platform's combo box and status bar interfaces, converting
 * text between GBK and QString on every call.
 */
#include "QtControls.h"

#include "QtText.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>

namespace qtgui {

QColor toQColor(platform::Colour colour)
{
    // Red sits in the low byte. For example, 0x336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void ComboBox::addItem(const Text &text) { box_->addItem(toQString(text)); }

int ComboBox::itemCount() const { return box_->count(); }

Text ComboBox::itemText(int index) const
{
    // An index out of range gives empty text instead of reaching Qt.
    if (index < 0 || index >= box_->count())
        return {};
    return fromQString(box_->itemText(index));
}

int ComboBox::currentIndex() const { return box_->currentIndex(); }

void ComboBox::setCurrentIndex(int index) { box_->setCurrentIndex(index); }

StatusBar::StatusBar(QLabel *const (&parts)[kPartCount])
{
    std::copy(std::begin(parts), std::end(parts), parts_);
}

Text StatusBar::partText(int part) const
{
    // A part out of range reads as empty text, and setPartText drops writes to it.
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
