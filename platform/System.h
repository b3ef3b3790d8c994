#pragma once

#include "DateTime.h"
#include "Text.h"

#include <functional>
#include <optional>

namespace platform {

// Files, clock, random numbers, other programs and threads.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    // The whole file, or nothing when it cannot be read.
    virtual std::optional<ByteSet> readFile(const Text &path) = 0;
    // Replaces the whole file with the bytes, atomically: after a failure the
    // file is as it was. False when it could not be written.
    virtual bool writeFile(const Text &path, const ByteSet &bytes) = 0;

    virtual DateTime now() = 0;
    // An integer from smallest to largest, both included.
    virtual int randomNumber(int smallest, int largest) = 0;

    // Starts a program by name without waiting for it; false when it could
    // not be started.
    virtual bool runExternalProgram(const Text &name) = 0;
    // Opens a web address in the desktop's browser, through its URL handler
    // and never a shell; false when nothing took it.
    virtual bool openWebAddress(const Text &address) = 0;

    // Starts the routine on a new thread of its own, which nobody waits for;
    // false when the thread could not be started.
    virtual bool startThread(std::function<void()> routine) = 0;
};

} // namespace platform
