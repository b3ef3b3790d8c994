#pragma once

#include "platform/SharedLibraries.h"

namespace platform {

// Shared libraries through the dynamic loader. Only a full path is loaded,
// so that no search of the loader's folders can reach another library of
// the same name, and only a regular file there.
class DlopenLibraries : public SharedLibraries {
public:
    BoundRoutine bindTwoTextRoutine(const Text &libraryPath, const std::string &routineName) override;
};

} // namespace platform
