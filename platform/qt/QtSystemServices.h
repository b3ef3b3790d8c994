#pragma once

#include "platform/System.h"
#include "platform/files/SaveFile.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qtgui {

// Saves as writeFile does. The observer sees the steps of a save in place.
bool saveFileWhilePainting(const std::filesystem::path &path, const ByteSet &bytes,
                           const platform::InPlaceObserver &observer = {});

class SystemServices : public platform::SystemServices {
public:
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
    void waitForThreads() override;

    ~SystemServices() override;

private:
    struct StartedThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> routineEnded;
    };
    // Threads are kept joinable, so that the end can wait for their teardown
    // too; those whose routine has ended are joined at the next start.
    void joinEndedThreads();

    std::mutex threadsMutex_;
    std::vector<StartedThread> threads_;
};

} // namespace qtgui
