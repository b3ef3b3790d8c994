#pragma once

#include "FileDescriptor.h"
#include "FileProgress.h"
#include "platform/Text.h"

#include <fcntl.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>

namespace platform {

// A regular file opened for reading, or a descriptor that is not open when
// the path names anything else (a FIFO, a device, a folder) or cannot be
// opened; errno then says why. A relative path is taken from the open
// folder given. Links are followed unless the flags hold O_NOFOLLOW, which
// refuses a link at the path itself.
FileDescriptor openRegularFile(const std::filesystem::path &path, int folder = AT_FDCWD, int flags = 0);

// The bytes of an open file from where it stands, freshly opened at its
// start: the rest of the file, or its next maxBytes bytes when it is longer. Nothing when it cannot be read. The
// progress, if given, hears of each piece read.
std::optional<ByteSet> readOpenFile(int fd, size_t maxBytes = std::numeric_limits<size_t>::max(),
                                    const FileProgress &progress = {});

// The bytes of a regular file, links followed: the whole file, or its first
// maxBytes bytes when it is longer. Nothing when the path names anything
// else (a FIFO, a device, a folder) or the file cannot be read: a FIFO would
// keep the reader waiting for a writer, and a device such as /dev/zero never
// ends. The progress, if given, hears of each piece read.
std::optional<ByteSet> readRegularFile(const std::filesystem::path &path,
                                       size_t maxBytes = std::numeric_limits<size_t>::max(),
                                       const FileProgress &progress = {});

} // namespace platform
