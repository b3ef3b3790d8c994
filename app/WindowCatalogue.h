#pragma once

#include "platform/Gui.h"

// What each of the program's windows binds: its created handler and the
// handlers of its menu items, buttons and controls.
platform::WindowBindings bindingsOf(platform::WindowId window);
