#pragma once

#include "DateTime.h"
#include "Text.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace platform {

// The special folders the program keeps files in: its libraries, and the
// skin files of its window skins.
constexpr int kLibraryFolder = 10;
constexpr int kSkinFolder = 11;

// Files, clock, random numbers, other programs and threads.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    // The whole file, or nothing when it cannot be read or is not a regular
    // file once links are followed (a FIFO, a device, a folder).
    virtual std::optional<ByteSet> readFile(const Text &path) = 0;
    // A file that must be no longer than maxBytes: its bytes, or no bytes
    // when nothing is there (a link to nothing included); nothing when it is
    // longer, cannot be read or is not a regular file once links are
    // followed. No more than one byte beyond maxBytes is read.
    virtual std::optional<ByteSet> readFileUpTo(const Text &path, size_t maxBytes) = 0;
    // Replaces the whole file with the bytes, or makes it: after a failure
    // the file is as it was. The file stays what it was besides its bytes
    // (owner, group, mode, ACL and extended attributes, hard links; a link
    // stays a link). False when it could not be written.
    virtual bool writeFile(const Text &path, const ByteSet &bytes) = 0;
    // True when a file (not a folder) is there, or a symbolic link, whatever
    // it names: writing there would go wherever the link points.
    virtual bool fileExists(const Text &path) = 0;

    // A folder of the user's own, by its numeric code: kLibraryFolder or
    // kSkinFolder. Made when missing, writable by the user alone; one already
    // there is left as it is. The path ends in a separator so that a file
    // name can follow directly. Empty for any other code, and when the user
    // has no home folder.
    virtual Text specialFolder(int code) = 0;
    // A file the program carries in its own data, by its name there; nothing
    // when there is none of that name.
    virtual std::optional<ByteSet> programResource(const Text &name) = 0;

    virtual DateTime now() = 0;
    // An integer from smallest to largest, both included.
    virtual int randomNumber(int smallest, int largest) = 0;

    // Starts a program by name without waiting for it; false when it could
    // not be started.
    virtual bool runExternalProgram(const Text &name) = 0;
    // Opens a web address in the desktop's browser, through its URL handler
    // and never a shell; false when nothing took it.
    virtual bool openWebAddress(const Text &address) = 0;

    // Starts the routine on a new thread of its own, which nobody waits for
    // while the program runs; false when the thread could not be started.
    virtual bool startThread(std::function<void()> routine) = 0;
    // Waits until every thread started has ended, its own teardown included.
    // For the program's end, once their routines have been told to finish:
    // the process then takes its libraries down with no thread still in them.
    virtual void waitForThreads() = 0;
};

} // namespace platform
