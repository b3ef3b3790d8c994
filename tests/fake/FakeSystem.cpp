/*
 * Serves the system calls from public maps and queues a test fills in beforehand, logging most of
 * them to the shared call log. Files live in files, and unreadable and unwritable make reads or
 * writes of the listed paths fail. Started threads are only queued; waitForThreads or
 * runStartedThreads runs each on a real thread and joins them, so a test decides when background
 * work happens.
 */
#include "FakeSystem.h"

#include "platform/GbkCodec.h"

#include <memory>
#include <stdexcept>
#include <thread>

namespace fake {

std::optional<ByteSet> System::readFile(const Text &path)
{
    log_.add("readFile " + gbk::toUtf8(path));
    auto file = files.find(path);
    // An unreadable file answers as a missing one here, though fileExists still sees it.
    if (file == files.end() || unreadable.count(path))
        return std::nullopt;
    return file->second;
}

std::optional<ByteSet> System::readFileUpTo(const Text &path, size_t maxBytes)
{
    std::optional<ByteSet> contents = readFile(path);
    // No file at all reads as empty, while an unreadable one stays nullopt; a 10-byte file gives
    // nullopt with maxBytes 8 and its bytes with 10.
    if (!contents && files.count(path) == 0)
        return ByteSet();
    if (contents && contents->size() > maxBytes)
        return std::nullopt;
    return contents;
}

bool System::writeFile(const Text &path, const ByteSet &bytes)
{
    log_.add("writeFile " + gbk::toUtf8(path));
    if (unwritable.count(path))
        return false;
    files[path] = bytes;
    return true;
}

bool System::fileExists(const Text &path)
{
    log_.add("fileExists " + gbk::toUtf8(path));
    return files.count(path) != 0;
}

Text System::specialFolder(int code)
{
    log_.add("specialFolder " + std::to_string(code));
    auto folder = specialFolders.find(code);
    return folder == specialFolders.end() ? Text() : folder->second;
}

std::optional<ByteSet> System::programResource(const Text &name)
{
    auto resource = resources.find(name);
    if (resource == resources.end())
        return std::nullopt;
    return resource->second;
}

platform::DateTime System::now()
{
    log_.add("now");
    return clock;
}

int System::randomNumber(int smallest, int largest)
{
    // An empty queue throws, so an unscripted draw fails the test; the range is only logged, never
    // checked.
    if (randomNumbers.empty())
        throw std::logic_error("random number drawn with none scripted");
    int number = randomNumbers.front();
    randomNumbers.pop_front();
    log_.add("randomNumber " + std::to_string(smallest) + " " + std::to_string(largest));
    return number;
}

bool System::runExternalProgram(const Text &name)
{
    log_.add("runExternalProgram " + gbk::toUtf8(name));
    return true;
}

bool System::openWebAddress(const Text &address)
{
    log_.add("openWebAddress " + gbk::toUtf8(address));
    openedWebAddresses.push_back(address);
    return true;
}

bool System::startThread(std::function<void()> routine)
{
    log_.add("startThread");
    if (refusesThreads)
        return false;
    // Only the queue needs the mutex, since takeStartedThreads may swap it from another thread.
    std::lock_guard lock(startedThreadsMutex);
    startedThreads.push_back(std::move(routine));
    return true;
}

void System::waitForThreads()
{
    log_.add("waitForThreads");
    runStartedThreads();
}

int System::runStartedThreads() { return takeStartedThreads()(); }

std::function<int()> System::takeStartedThreads()
{
    auto routines = std::make_shared<std::vector<std::function<void()>>>();
    {
        std::lock_guard lock(startedThreadsMutex);
        // The swap leaves an empty queue, so routines started while these run wait for a later
        // call.
        routines->swap(startedThreads);
    }
    return [routines] {
        std::vector<std::thread> threads;
        for (auto &routine : *routines)
            threads.emplace_back(std::move(routine));
        for (std::thread &thread : threads)
            thread.join();
        return static_cast<int>(routines->size());
    };
}

} // namespace fake
