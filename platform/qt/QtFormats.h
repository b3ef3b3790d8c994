#pragma once

#include "platform/Gui.h"

#include <QString>

class QColor;

namespace qtgui {

// A colour the program keeps as red | green << 8 | blue << 16, for Qt.
QColor toQColor(platform::Colour colour);

// The installed family that a font name stands for; fontconfig picks a
// Chinese face for names it does not know, such as "宋体".
QString resolveFontFamily(const QString &name);

} // namespace qtgui
