#pragma once

#include <filesystem>

namespace platform {

// The user's home folder: $HOME when it is a full path, otherwise the home
// the password database gives the user. A relative HOME would put the
// user's files below whatever folder the program was started in, or at the
// root of the file system. Empty when neither gives a full path.
std::filesystem::path userHome();

// A folder of the user's by the XDG rules: the XDG variable's value when it
// is a full path (a relative one counts as unset), otherwise the folder
// below the user's home. Empty when there is no home either.
std::filesystem::path userFolder(const char *xdgVariable, const std::filesystem::path &belowHome);

} // namespace platform
