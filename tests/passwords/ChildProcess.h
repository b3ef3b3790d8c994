#pragma once

#include <functional>
#include <string>

namespace testing_support {

// Runs the work in a child process that is stopped after a few seconds and
// may use little memory, so that work which would block for ever or read
// without end fails its test instead of hanging it or exhausting the
// machine. Gives "exit N" with the work's result N (0 to 255), "hung" or
// "died"; an exception out of the work counts as a death.
std::string runBounded(const std::function<int()> &work);

} // namespace testing_support
