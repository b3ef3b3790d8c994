#pragma once

#include "platform/Configuration.h"

#include <map>
#include <string>
#include <utility>

namespace fake {

// Settings a test gives, by section and key, and the defaults for the rest;
// a run directory of the test's choosing.
class Configuration : public platform::Configuration {
public:
    Text settingText(const platform::Setting &setting) override
    {
        auto given = settings.find({std::string(setting.section), std::string(setting.key)});
        return given == settings.end() ? platform::defaultSettingText(setting) : given->second;
    }
    Text runDirectory() override { return runFolder; }

    void set(const platform::Setting &setting, Text text)
    {
        settings[{std::string(setting.section), std::string(setting.key)}] = std::move(text);
    }

    std::map<std::pair<std::string, std::string>, Text> settings;
    Text runFolder = "/voicenote";
};

} // namespace fake
