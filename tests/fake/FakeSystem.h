#pragma once

#include "CallLog.h"
#include "platform/System.h"

#include <deque>
#include <map>
#include <set>

namespace fake {

// Files in memory, a set clock and scripted random numbers.
class System : public platform::SystemServices {
public:
    explicit System(CallLog &log) : log_(log) {}

    std::optional<ByteSet> readFile(const Text &path) override;
    bool writeFile(const Text &path, const ByteSet &bytes) override;
    platform::DateTime now() override;
    int randomNumber(int smallest, int largest) override;
    bool runExternalProgram(const Text &name) override;

    std::map<Text, ByteSet> files;
    std::set<Text> unreadable;
    std::set<Text> unwritable;
    platform::DateTime clock;
    std::deque<int> randomNumbers;

private:
    CallLog &log_;
};

} // namespace fake
