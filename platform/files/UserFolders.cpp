/*
 * Finds the user's home and XDG folders: an environment value counts only when it is an absolute
 * path, the home falls back on the password database, and an empty path means none was found.
 */
#include "UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

std::filesystem::path fullPathOrNothing(const char *value)
{
    if (!value || value[0] != '/')
        return {};
    return value;
}

std::filesystem::path homeFromPasswordDatabase()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 for no fixed limit; 1024 bytes is then tried first, doubled while
    // getpwuid_r answers ERANGE.
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
    struct passwd entry {};
    struct passwd *found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // A user with no entry leaves found null with error zero.
    if (error != 0 || !found)
        return {};
    return fullPathOrNothing(found->pw_dir);
}

} // namespace

std::filesystem::path userHome()
{
    std::filesystem::path home = fullPathOrNothing(std::getenv("HOME"));
    return home.empty() ? homeFromPasswordDatabase() : home;
}

std::filesystem::path userFolder(const char *xdgVariable, const std::filesystem::path &belowHome)
{
    std::filesystem::path folder = fullPathOrNothing(std::getenv(xdgVariable));
    if (!folder.empty())
        return folder;
    const std::filesystem::path home = userHome();
    return home.empty() ? home : home / belowHome;
}

} // namespace platform
