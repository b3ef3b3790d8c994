#include "DlopenLibraries.h"

#include "platform/GbkCodec.h"

#include <dlfcn.h>

namespace platform {
namespace {

using TwoTextFunction = int (*)(const char *, const char *);

std::string loaderError()
{
    const char *error = ::dlerror();
    return error ? error : "unknown error";
}

} // namespace

BoundRoutine DlopenLibraries::bindTwoTextRoutine(const Text &libraryPath, const std::string &routineName)
{
    const std::string path = gbk::toUtf8(libraryPath);
    if (path.empty() || path.front() != '/')
        return {nullptr, "\"" + path + "\" is not a full path"};
    // Handles are never closed: what a library's routines leave behind in
    // the program may still call into it until the program ends.
    void *library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {nullptr, loaderError()};
    ::dlerror();
    void *symbol = ::dlsym(library, routineName.c_str());
    if (!symbol)
        return {nullptr, path + " has no routine " + routineName};
    auto *function = reinterpret_cast<TwoTextFunction>(symbol);
    return {[function](const Text &first, const Text &second) { return function(first.c_str(), second.c_str()); }, {}};
}

} // namespace platform
