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

    // The whole file, or nothing when it cannot be read or is not a regular
    // file once links are followed (a FIFO, a device, a folder).
    virtual std::optional<ByteSet> readFile(const Text &path) = 0;
    // Replaces the whole file with the bytes, or makes it: after a failure
    // the file is as it was. The file stays what it was besides its bytes
    // (owner, group, mode, hard links; a link stays a link). False when it
    // could not be written.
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
