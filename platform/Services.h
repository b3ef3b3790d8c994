#pragma once

#include "Gui.h"
#include "Speech.h"
#include "System.h"

namespace platform {

// The services the program runs on. main() installs the real adapters; the
// tests install the fake platform.
struct Services {
    GuiRuntime *gui = nullptr;
    SpeechService *speech = nullptr;
    SystemServices *system = nullptr;
};

void installServices(const Services &services);
const Services &services();

inline GuiRuntime &gui() { return *services().gui; }
inline SpeechService &speech() { return *services().speech; }
inline SystemServices &system() { return *services().system; }

} // namespace platform
