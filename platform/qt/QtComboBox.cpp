/*
 * Forwards the platform combo box calls to a QComboBox, converting texts between Text and QString.
 */
#include "QtComboBox.h"

#include "QtText.h"

#include <QComboBox>

namespace qtgui {

void ComboBox::addItem(const Text &text) { box_->addItem(toQString(text)); }

int ComboBox::itemCount() const { return box_->count(); }

Text ComboBox::itemText(int index) const
{
    // An index out of range gives an empty text rather than asking Qt.
    if (index < 0 || index >= box_->count())
        return {};
    return fromQString(box_->itemText(index));
}

int ComboBox::currentIndex() const { return box_->currentIndex(); }

void ComboBox::setCurrentIndex(int index) { box_->setCurrentIndex(index); }

} // namespace qtgui
