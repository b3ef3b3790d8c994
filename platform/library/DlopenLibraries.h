#pragma once

#include "platform/SharedLibraries.h"

namespace platform {

// Shared libraries through the dynamic loader. Only a full path is loaded,
// so that no search of the loader's folders can reach another library of
// the same name, and only a file there that nobody but the user could have
// put there (a regular file, no link, in a folder that is no link, owned by
// the user and writable by nobody else) and that holds the image given.
class DlopenLibraries : public SharedLibraries {
public:
    // The routine, if given, runs once a file has been compared and before it
    // is loaded: tests change the path there.
    explicit DlopenLibraries(std::function<void()> betweenCheckAndLoad = {})
        : betweenCheckAndLoad_(std::move(betweenCheckAndLoad))
    {}

    BoundRoutine bindTwoTextRoutine(const Text &libraryPath, const ByteSet &image,
                                    const std::string &routineName) override;

private:
    std::function<void()> betweenCheckAndLoad_;
};

} // namespace platform
