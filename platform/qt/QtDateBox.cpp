/*
 * Reads the date edit's date as a platform date of year, month and day.
 */
#include "QtDateBox.h"

#include <QDateEdit>

namespace qtgui {

platform::DateTime DateBox::value() const
{
    const QDate date = edit_->date();
    return {date.year(), date.month(), date.day()};
}

} // namespace qtgui
