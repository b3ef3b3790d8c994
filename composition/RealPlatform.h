#pragma once

#include "platform/Services.h"

#include <memory>

namespace qtgui {
class GuiRuntime;
}

// The program's real adapters: the Qt GUI run time and system services,
// espeak-ng speech heard through Qt Multimedia, the SQLCipher table file,
// OpenSSL's ciphers, the INI files kept through the system's file services,
// shared libraries through the dynamic loader, and the settings file and run
// directory. Make it once a QApplication exists; it installs itself as the
// program's services for its lifetime.
class RealPlatform {
public:
    RealPlatform();
    ~RealPlatform();
    RealPlatform(const RealPlatform &) = delete;
    RealPlatform &operator=(const RealPlatform &) = delete;

    // The code the program ended with.
    int exitCode() const;

private:
    std::unique_ptr<qtgui::GuiRuntime> gui_;
    std::unique_ptr<platform::SystemServices> system_;
    std::unique_ptr<platform::SpeechService> speech_;
    std::unique_ptr<platform::TableFile> table_;
    std::unique_ptr<platform::CipherService> cipher_;
    std::unique_ptr<platform::IniService> ini_;
    std::unique_ptr<platform::SharedLibraries> libraries_;
    std::unique_ptr<platform::Configuration> configuration_;
};
