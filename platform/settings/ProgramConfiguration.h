#pragma once

#include "IniFile.h"
#include "Settings.h"
#include "platform/Configuration.h"

#include <filesystem>
#include <mutex>

namespace platform {

// The program's configuration as it runs: the settings file in the user's
// configuration folder, which the program only reads, and the folder of the
// running executable.
class ProgramConfiguration : public Configuration {
public:
    // The file is read when the first setting is asked for: settings do not
    // change while the program runs. Without a path every setting has its
    // default.
    explicit ProgramConfiguration(std::filesystem::path settingsFile = settingsFilePath());

    Text settingText(const Setting &setting) override;
    Text runDirectory() override;

private:
    const std::filesystem::path settingsFile_;
    std::once_flag loaded_;
    IniFile settings_;
};

} // namespace platform
