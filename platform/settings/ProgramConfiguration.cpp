/*
 * Answers settings from the settings file, loaded at most once under call_once so that racing
 * first calls read it once; an empty path leaves every setting at its default.
 */
#include "ProgramConfiguration.h"

#include "RunDirectory.h"

#include <utility>

namespace platform {

ProgramConfiguration::ProgramConfiguration(std::filesystem::path settingsFile) : settingsFile_(std::move(settingsFile))
{}

Text ProgramConfiguration::settingText(const Setting &setting)
{
    std::call_once(loaded_, [this] {
        if (!settingsFile_.empty())
            settings_ = IniFile::load(settingsFile_);
    });
    return platform::settingText(settings_, setting);
}

Text ProgramConfiguration::runDirectory() { return platform::runDirectory(); }

} // namespace platform
