/*
 * Creates the Qt application, loads Qt's Chinese translations if installed, installs the real
 * services, runs programEntry and returns the GUI's exit code.
 */
#include "RealPlatform.h"
#include "app/MainWindow.h"
#include "platform/qt/QtApplicationSetup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    qtgui::nameApplication();
    if (!qtgui::installChineseTranslations())
        std::fprintf(stderr, "voicenote: Qt's Chinese translations are not installed; its own texts stay English\n");
    RealPlatform platform;
    programEntry();
    return platform.exitCode();
}
