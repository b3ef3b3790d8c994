#include "DlopenLibraries.h"

#include "platform/GbkCodec.h"
#include "platform/files/RegularFile.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

using TwoTextFunction = int (*)(const char *, const char *);

std::string loaderError()
{
    const char *error = ::dlerror();
    return error ? error : "unknown error";
}

} // namespace

BoundRoutine DlopenLibraries::bindTwoTextRoutine(const Text &libraryPath, const ByteSet &image,
                                                 const std::string &routineName)
{
    const std::string path = gbk::toUtf8(libraryPath);
    if (path.empty() || path.front() != '/')
        return {nullptr, "\"" + path + "\" is not a full path"};
    // Opening a FIFO would wait for a writer, and a device is no library.
    FileDescriptor file = openRegularFile(path);
    if (!file.isOpen() && errno == EINVAL)
        return {nullptr, path + " is not a regular file"};
    if (!file.isOpen())
        return {nullptr, path + ": " + std::strerror(errno)};
    // One byte more than the image tells a longer file from the image.
    const std::optional<ByteSet> contents = readOpenFile(file.get(), image.size() + 1);
    if (!contents)
        return {nullptr, path + ": " + std::strerror(errno)};
    if (*contents != image)
        return {nullptr, path + " is not the library this program carries"};
    if (betweenCheckAndLoad_)
        betweenCheckAndLoad_();
    // The loader opens the very file compared, through its descriptor: a file
    // put in its place since is never reached.
    const std::string opened = "/proc/self/fd/" + std::to_string(file.get());
    // Handles are never closed: what a library's routines leave behind in
    // the program may still call into it until the program ends.
    void *library = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {nullptr, path + ": " + loaderError()};
    // The loader knows the library by that name from now on and would hand
    // it out again for the same name: the descriptor stays open with it, so
    // that no later library comes under its number.
    static_cast<void>(file.release());
    ::dlerror();
    void *symbol = ::dlsym(library, routineName.c_str());
    if (!symbol)
        return {nullptr, path + " has no routine " + routineName};
    auto *function = reinterpret_cast<TwoTextFunction>(symbol);
    return {[function](const Text &first, const Text &second) { return function(first.c_str(), second.c_str()); }, {}};
}

} // namespace platform
