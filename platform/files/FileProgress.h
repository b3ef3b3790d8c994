#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// How far a read or a write of a file has come: bytes done out of the total.
using FileProgress = std::function<void(size_t done, size_t total)>;

} // namespace platform
