#pragma once

#include "FileProgress.h"
#include "platform/Text.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>

namespace platform {

// The bytes of a regular file, links followed: the whole file, or its first
// maxBytes bytes when it is longer. Nothing when the path names anything
// else (a FIFO, a device, a folder) or the file cannot be read: a FIFO would
// keep the reader waiting for a writer, and a device such as /dev/zero never
// ends. The progress, if given, hears of each piece read.
std::optional<ByteSet> readRegularFile(const std::filesystem::path &path,
                                       size_t maxBytes = std::numeric_limits<size_t>::max(),
                                       const FileProgress &progress = {});

} // namespace platform
