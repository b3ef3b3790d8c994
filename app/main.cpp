/*
 * Creates the Qt application and the Qt GUI, system and speech services, installs them, then hands
 * control to programEntry while they live in main's frame.
 */
#include "MainWindow.h"
#include "platform/Services.h"
#include "platform/audio/SpeechServiceFactory.h"
#include "platform/qt/QtGuiRuntime.h"
#include "platform/qt/QtSystemServices.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    qtgui::GuiRuntime gui;
    qtgui::SystemServices system;
    std::unique_ptr<platform::SpeechService> speech = makeSpeechService();
    platform::installServices({&gui, speech.get(), &system});
    programEntry();
    return 0;
}
