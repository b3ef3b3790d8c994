#pragma once

#include "platform/System.h"

namespace qtgui {

class SystemServices : public platform::SystemServices {
public:
    std::optional<ByteSet> readFile(const Text &path) override;
    bool writeFile(const Text &path, const ByteSet &bytes) override;
    bool fileExists(const Text &path) override;
    Text specialFolder(int code) override;
    std::optional<ByteSet> programResource(const Text &name) override;
    platform::DateTime now() override;
    int randomNumber(int smallest, int largest) override;
    bool runExternalProgram(const Text &name) override;
    bool openWebAddress(const Text &address) override;
    bool startThread(std::function<void()> routine) override;
};

} // namespace qtgui
