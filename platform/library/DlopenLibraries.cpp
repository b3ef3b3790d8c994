#include "DlopenLibraries.h"

#include "platform/GbkCodec.h"
#include "platform/files/RegularFile.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace platform {
namespace {

using TwoTextFunction = int (*)(const char *, const char *);

std::string loaderError()
{
    const char *error = ::dlerror();
    return error ? error : "unknown error";
}

// A library file opened for reading, or why it is not.
struct LibraryFile {
    FileDescriptor file;
    std::string failure;
};

// Why the path could not be opened, told from errno.
std::string openFailure(const std::string &path)
{
    const int error = errno;
    struct stat status {};
    // A link where a folder is looked for says it is no folder.
    if (error == ELOOP || (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)))
        return path + " is a symbolic link";
    // Opening a FIFO would wait for a writer, and a device is no library.
    if (error == EINVAL)
        return path + " is not a regular file";
    return path + ": " + std::strerror(error);
}

// Only a file that nobody but the user could have put there: a regular file,
// no link, in a folder that is no link either, owned by the user and
// writable by nobody else. The file is opened in the very folder checked.
LibraryFile openOwnFile(const std::string &path)
{
    const std::filesystem::path full(path);
    const std::string folderPath = full.parent_path().string();
    const FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen())
        return {FileDescriptor(-1), openFailure(folderPath)};
    struct stat status {};
    if (::fstat(folder.get(), &status) != 0)
        return {FileDescriptor(-1), openFailure(folderPath)};
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)))
        return {FileDescriptor(-1), folderPath + " is not the user's own folder: others may put files there"};
    FileDescriptor file = openRegularFile(full.filename(), folder.get(), O_NOFOLLOW);
    if (!file.isOpen())
        return {FileDescriptor(-1), openFailure(path)};
    return {std::move(file), {}};
}

// Linux 6.3's flag for a memory file whose contents may be run; older
// kernels refuse it, and run any memory file's contents.
constexpr unsigned kMemoryFileMayRun = 0x0010U;

// A copy of the bytes in memory that nobody can change any more: the loader
// maps what was compared, whatever becomes of the file meanwhile and after.
// Pages of zeros (a padded image's tail) stay holes and take no memory.
FileDescriptor sealedCopy(const std::string &name, const ByteSet &bytes)
{
    constexpr unsigned kFlags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
    int fd = ::memfd_create(name.c_str(), kFlags | kMemoryFileMayRun);
    if (fd < 0 && errno == EINVAL)
        fd = ::memfd_create(name.c_str(), kFlags);
    FileDescriptor copy(fd);
    if (!copy.isOpen() || ::ftruncate(copy.get(), static_cast<off_t>(bytes.size())) != 0)
        return FileDescriptor(-1);
    constexpr size_t kPage = 4096;
    for (size_t at = 0; at < bytes.size(); at += kPage) {
        const std::string_view page = std::string_view(bytes).substr(at, kPage);
        if (page.find_first_not_of('\0') == std::string_view::npos)
            continue;
        if (::pwrite(copy.get(), page.data(), page.size(), static_cast<off_t>(at)) != static_cast<ssize_t>(page.size()))
            return FileDescriptor(-1);
    }
    if (::fcntl(copy.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        return FileDescriptor(-1);
    return copy;
}

} // namespace

BoundRoutine DlopenLibraries::bindTwoTextRoutine(const Text &libraryPath, const ByteSet &image,
                                                 const std::string &routineName)
{
    const std::string path = gbk::toUtf8(libraryPath);
    if (path.empty() || path.front() != '/')
        return {nullptr, "\"" + path + "\" is not a full path"};
    const LibraryFile opened = openOwnFile(path);
    if (!opened.file.isOpen())
        return {nullptr, opened.failure};
    // One byte more than the image tells a longer file from the image.
    const std::optional<ByteSet> contents = readOpenFile(opened.file.get(), image.size() + 1);
    if (!contents)
        return {nullptr, path + ": " + std::strerror(errno)};
    if (*contents != image)
        return {nullptr, path + " is not the library this program carries"};
    FileDescriptor copy = sealedCopy(std::filesystem::path(path).filename(), *contents);
    if (!copy.isOpen())
        return {nullptr, path + ": cannot copy it into memory: " + std::strerror(errno)};
    if (betweenCheckAndLoad_)
        betweenCheckAndLoad_();
    const std::string descriptorPath = "/proc/self/fd/" + std::to_string(copy.get());
    // Handles are never closed: what a library's routines leave behind in
    // the program may still call into it until the program ends.
    void *library = ::dlopen(descriptorPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {nullptr, path + ": " + loaderError()};
    // The loader knows the library by that name from now on and would hand
    // it out again for the same name: the descriptor stays open with it, so
    // that no later library comes under its number.
    static_cast<void>(copy.release());
    ::dlerror();
    void *symbol = ::dlsym(library, routineName.c_str());
    if (!symbol)
        return {nullptr, path + " has no routine " + routineName};
    auto *function = reinterpret_cast<TwoTextFunction>(symbol);
    return {[function](const Text &first, const Text &second) { return function(first.c_str(), second.c_str()); }, {}};
}

} // namespace platform
