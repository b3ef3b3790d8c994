#include "DlopenLibraries.h"

#include "platform/GbkCodec.h"

#include <dlfcn.h>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <link.h>
#include <vector>

namespace platform {
namespace {

using TwoTextFunction = int (*)(const char *, const char *);

std::string loaderError()
{
    const char *error = ::dlerror();
    return error ? error : "unknown error";
}

// The loader maps each loadable segment from the file and would fault the
// program on the first page the file does not hold, so a library cut short
// must not reach it. Files that are no library of this machine's kind are
// left to the loader, which refuses them itself.
bool holdsItsSegments(const std::string &path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return true;
    const auto size = static_cast<std::uint64_t>(file.tellg());
    ElfW(Ehdr) header{};
    file.seekg(0);
    if (!file.read(reinterpret_cast<char *>(&header), sizeof header)
        || std::string_view(reinterpret_cast<const char *>(header.e_ident), SELFMAG) != ELFMAG
        || header.e_ident[EI_CLASS] != (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32)
        || header.e_phentsize != sizeof(ElfW(Phdr)))
        return true;
    if (header.e_phoff + std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)) > size)
        return false;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    file.seekg(static_cast<std::streamoff>(header.e_phoff));
    if (!file.read(reinterpret_cast<char *>(segments.data()),
                   static_cast<std::streamsize>(segments.size() * sizeof(ElfW(Phdr)))))
        return false;
    for (const ElfW(Phdr) & segment : segments) {
        if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > size)
            return false;
    }
    return true;
}

} // namespace

BoundRoutine DlopenLibraries::bindTwoTextRoutine(const Text &libraryPath, const std::string &routineName)
{
    const std::string path = gbk::toUtf8(libraryPath);
    if (path.empty() || path.front() != '/')
        return {nullptr, "\"" + path + "\" is not a full path"};
    // Opening a FIFO would wait for a writer, and a device is no library.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return {nullptr, path + " is not a regular file"};
    if (!holdsItsSegments(path))
        return {nullptr, path + " is cut short"};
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
