#pragma once

#include "Text.h"

#include <functional>
#include <string>

namespace platform {

// A library routine that takes two zero-terminated texts and gives an integer.
using TwoTextRoutine = std::function<int(const Text &, const Text &)>;

// A routine bound from a library file, or why it could not be bound.
struct BoundRoutine {
    // Empty when the routine could not be bound.
    TwoTextRoutine routine;
    // Why not, in readable UTF-8; empty once bound.
    std::string failure;
};

// Shared libraries loaded into the running program.
class SharedLibraries {
public:
    virtual ~SharedLibraries() = default;

    // Loads the library file at a full path, never through the system's
    // library search, and binds the routine exported under the name; only
    // when the file holds exactly the image given, the library the program
    // carries: any other code, a damaged copy or another build's, could bring
    // the program down as soon as it is loaded. The bytes compared are the
    // bytes loaded, whatever becomes of the file meanwhile and after. A loaded library
    // stays in the program until it ends.
    virtual BoundRoutine bindTwoTextRoutine(const Text &libraryPath, const ByteSet &image,
                                            const std::string &routineName) = 0;
};

} // namespace platform
