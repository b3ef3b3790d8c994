#pragma once

#include "CallLog.h"
#include "platform/System.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace fake {

// Files in memory, a set clock and scripted random numbers.
class System : public platform::SystemServices {
public:
    explicit System(CallLog &log) : log_(log) {}

    std::optional<ByteSet> readFile(const Text &path) override;
    std::optional<ByteSet> readFileUpTo(const Text &path, size_t maxBytes) override;
    bool writeFile(const Text &path, const ByteSet &bytes) override;
    bool fileExists(const Text &path) override;
    Text specialFolder(int code) override;
    std::optional<ByteSet> programResource(const Text &name) override;
    platform::DateTime now() override;
    int randomNumber(int smallest, int largest) override;
    bool runExternalProgram(const Text &name) override;
    bool openWebAddress(const Text &address) override;
    bool startThread(std::function<void()> routine) override;
    // The threads started and not yet run run now, as the real ones would
    // have, and are waited for.
    void waitForThreads() override;

    // Runs the threads started so far, each on a thread of its own, and
    // waits for them; how many ran.
    int runStartedThreads();
    // Takes the threads started so far, to be run by the routine given back
    // (each on a thread of its own, waited for), for instance on a thread of
    // the test's while the handlers go on and start more.
    std::function<int()> takeStartedThreads();

    std::map<Text, ByteSet> files;
    std::set<Text> unreadable;
    std::set<Text> unwritable;
    // Folder paths by special-folder code; a code not here gives the empty text.
    std::map<int, Text> specialFolders;
    // What the program carries, by resource name.
    std::map<Text, ByteSet> resources;
    platform::DateTime clock;
    std::deque<int> randomNumbers;
    std::vector<Text> openedWebAddresses;
    // Threads started and not yet run; a refused start keeps nothing.
    std::vector<std::function<void()>> startedThreads;
    std::mutex startedThreadsMutex;
    bool refusesThreads = false;

private:
    CallLog &log_;
};

} // namespace fake
