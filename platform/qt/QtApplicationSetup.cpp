#include "QtApplicationSetup.h"

#include <QApplication>

namespace qtgui {

void nameApplication()
{
    // The class name of every window comes from it too, and with it the
    // name that task bars and window lists give the program.
    QApplication::setApplicationName(QStringLiteral("澄禾语音阅读器"));
}

} // namespace qtgui
