#pragma once

#include "Gui.h"
#include "Speech.h"

namespace platform {

// The services the program runs on. main() installs the real adapters; the
// tests install the fake platform.
struct Services {
    GuiRuntime *gui = nullptr;
    SpeechService *speech = nullptr;
};

void installServices(const Services &services);
const Services &services();

inline GuiRuntime &gui() { return *services().gui; }
inline SpeechService &speech() { return *services().speech; }

} // namespace platform
