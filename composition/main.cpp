#include "RealPlatform.h"
#include "app/MainWindow.h"
#include "platform/qt/QtApplicationSetup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    qtgui::nameApplication();
    RealPlatform platform;
    programEntry();
    return 0;
}
