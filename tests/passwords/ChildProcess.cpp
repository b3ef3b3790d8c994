#include "ChildProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace testing_support {

std::string runBounded(const std::function<int()> &work)
{
    constexpr unsigned kSeconds = 5;
    constexpr rlim_t kMemoryBytes = rlim_t{1} << 30;
    const pid_t child = fork();
    if (child == 0) {
        // The child must never return into the test: it would run the
        // remaining tests a second time.
        try {
            alarm(kSeconds);
            const rlimit memory{kMemoryBytes, kMemoryBytes};
            setrlimit(RLIMIT_AS, &memory);
            _exit(work());
        } catch (...) {
            _exit(255);
        }
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return "not run";
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "hung" : "died";
    return WEXITSTATUS(status) == 255 ? "died" : "exit " + std::to_string(WEXITSTATUS(status));
}

} // namespace testing_support
