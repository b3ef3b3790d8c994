/*
 * Declares a combo box that passes the platform's item and selection calls on to a QComboBox it is
 * handed and never deletes.
 */
#pragma once

#include "platform/Gui.h"

class QComboBox;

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

} // namespace qtgui
