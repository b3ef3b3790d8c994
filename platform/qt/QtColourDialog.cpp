/*
 * Shows Qt's colour dialog, starting from the kept colour, and keeps the pick unless it is
 * cancelled.
 */
#include "QtColourDialog.h"

#include "QtFormats.h"

#include <QColorDialog>

namespace qtgui {

bool ColourDialog::show()
{
    QColor chosen = QColorDialog::getColor(toQColor(colour_), parent_);
    if (!chosen.isValid())
        return false;
    // The alpha of the pick is dropped.
    colour_ = platform::rgbColour(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

} // namespace qtgui
