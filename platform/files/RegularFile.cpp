#include "RegularFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

FileDescriptor openRegularFile(const std::filesystem::path &path, int folder, int flags)
{
    // Checked before the open too, so that no device is ever opened: opening
    // some of them does something.
    struct stat status {};
    if (::fstatat(folder, path.c_str(), &status, (flags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0) != 0)
        return FileDescriptor(-1);
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISLNK(status.st_mode) ? ELOOP : EINVAL;
        return FileDescriptor(-1);
    }
    // Another file may take the name between the check and the open: the
    // check is made again on what was opened, and O_NONBLOCK keeps a FIFO's
    // open from waiting for a writer meanwhile. A regular file ignores it.
    FileDescriptor file(::openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags));
    if (file.isOpen() && (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))) {
        errno = EINVAL;
        return FileDescriptor(-1);
    }
    return file;
}

std::optional<ByteSet> readOpenFile(int fd, size_t maxBytes, const FileProgress &progress)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    ByteSet contents;
    // Files such as those under /proc report no size: the read goes on until
    // the end, whatever the size said.
    const size_t expected = std::min(static_cast<size_t>(std::max<off_t>(status.st_size, 0)), maxBytes);
    contents.reserve(expected);
    char buffer[1 << 16];
    while (contents.size() < maxBytes) {
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, maxBytes - contents.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        contents.append(buffer, static_cast<size_t>(got));
        if (progress)
            progress(contents.size(), std::max(expected, contents.size()));
    }
    return contents;
}

std::optional<ByteSet> readRegularFile(const std::filesystem::path &path, size_t maxBytes, const FileProgress &progress)
{
    const FileDescriptor file = openRegularFile(path);
    if (!file.isOpen())
        return std::nullopt;
    return readOpenFile(file.get(), maxBytes, progress);
}

} // namespace platform
