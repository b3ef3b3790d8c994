/*
 * Declares a date box that reads its value from a QDateEdit it is handed.
 */
#pragma once

#include "platform/Gui.h"

class QDateEdit;

namespace qtgui {

class DateBox : public platform::DateBox {
public:
    explicit DateBox(QDateEdit *edit) : edit_(edit) {}
    platform::DateTime value() const override;

private:
    QDateEdit *edit_;
};

} // namespace qtgui
