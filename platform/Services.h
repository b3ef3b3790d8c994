#pragma once

#include "CipherService.h"
#include "Configuration.h"
#include "Gui.h"
#include "IniService.h"
#include "SharedLibraries.h"
#include "Speech.h"
#include "System.h"
#include "TableFile.h"

namespace platform {

// The services the program runs on. The composition root installs the real
// adapters; the tests install the fake platform. A service may be missing
// (null) when its library could not start; its users say so and go on.
struct Services {
    GuiRuntime *gui = nullptr;
    SpeechService *speech = nullptr;
    SystemServices *system = nullptr;
    TableFile *table = nullptr;
    CipherService *cipher = nullptr;
    IniService *ini = nullptr;
    SharedLibraries *libraries = nullptr;
    Configuration *configuration = nullptr;
};

void installServices(const Services &services);
const Services &services();

inline GuiRuntime &gui() { return *services().gui; }
inline SpeechService &speech() { return *services().speech; }
inline SystemServices &system() { return *services().system; }
inline IniService &ini() { return *services().ini; }
inline Configuration &configuration() { return *services().configuration; }

} // namespace platform
