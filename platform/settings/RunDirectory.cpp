#include "RunDirectory.h"

#include "platform/GbkCodec.h"

#include <filesystem>
#include <system_error>

namespace platform {

Text runDirectory()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc there is no reliable way to find the executable; the
    // working directory is the usual run directory then.
    if (error || executable.empty())
        return gbk::fromUtf8(std::filesystem::current_path(error).string());
    return gbk::fromUtf8(executable.parent_path().string());
}

} // namespace platform
