#pragma once

#include "platform/Gui.h"

// The program's entry: start-up, the message loop and exit.
void programEntry();
void onMainWindowCreated();
void cleanUpAtExit();

// The main window's events and menu items bound to their handlers.
platform::WindowBindings mainWindowBindings();
