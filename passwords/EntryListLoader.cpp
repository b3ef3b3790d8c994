/*
 * Moves the rows of a worker-thread table walk into one window's list. start runs openAndWalk on a
 * new thread. Each row goes through handOver into the mutex-guarded queue, and a row that finds no
 * delivery pending posts deliver to the GUI thread. deliver takes the queue into toList_ and lists
 * rows for one time slice, posting itself again while rows remain. waitUntilListed drains the same
 * queues directly until walking_ clears, which openAndWalk does last before it notifies the
 * condition variable.
 */
#include "EntryListLoader.h"

#include "EntryRows.h"

#include <chrono>
#include <utility>

namespace passwords {
namespace {

// How long one delivery may list rows before the event loop gets its turn:
// well inside a frame, so the window keeps drawing and taking input.
constexpr std::chrono::milliseconds kDeliverySlice{4};

} // namespace

EntryListLoader::EntryListLoader(platform::ListView &list, std::shared_ptr<platform::GuiThreadPost> post)
    : list_(list),
      post_(std::move(post))
{}

bool EntryListLoader::start(EntryTable &table, Text path, Text password, platform::SystemServices &system)
{
    {
        std::lock_guard lock(mutex_);
        // Set before the thread exists, so a waitUntilListed right after start cannot see the walk
        // as ended before it began.
        walking_ = true;
    }
    // The captured shared_ptr keeps the loader alive for as long as the thread runs.
    if (system.startThread([self = shared_from_this(), &table, path = std::move(path), password = std::move(password)] {
            self->openAndWalk(table, path, password);
        }))
        return true;
    // No thread started, so the flag is cleared and a later wait returns at once.
    std::lock_guard lock(mutex_);
    walking_ = false;
    return false;
}

void EntryListLoader::stop() { stopRequested_ = true; }

// The open and the walk are one unit: no change from the window comes
// between them, and a window closed before the open needs neither.
void EntryListLoader::openAndWalk(EntryTable &table, const Text &path, const Text &password)
{
    if (!stopRequested_) {
        EntryTableUnit unit = table.beginUnit();
        unit.open(path, password);
        unit.walk([this](const PasswordEntry &row) { handOver(row); }, [this] { return stopRequested_.load(); });
    }
    {
        std::lock_guard lock(mutex_);
        walking_ = false;
    }
    handedOverOrEnded_.notify_all();
}

void EntryListLoader::handOver(const PasswordEntry &row)
{
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        handedOver_.push_back(row);
        // Only the row that finds no delivery pending posts one; the rows after it ride on that
        // delivery.
        post = !deliveryPosted_;
        deliveryPosted_ = true;
    }
    handedOverOrEnded_.notify_all();
    if (post)
        postDelivery();
}

void EntryListLoader::postDelivery()
{
    post_->post([self = shared_from_this()] { self->deliver(); });
}

void EntryListLoader::takeHandedOver(std::unique_lock<std::mutex> &)
{
    for (PasswordEntry &row : handedOver_)
        toList_.push_back(std::move(row));
    handedOver_.clear();
}

void EntryListLoader::deliver()
{
    {
        std::unique_lock lock(mutex_);
        takeHandedOver(lock);
        // Cleared under the same lock as the take, so a row handed over after this point posts a
        // fresh delivery instead of waiting for nothing.
        deliveryPosted_ = false;
    }
    const auto sliceEnd = std::chrono::steady_clock::now() + kDeliverySlice;
    while (!toList_.empty()) {
        appendEntryRow(list_, toList_.front());
        toList_.pop_front();
        if (std::chrono::steady_clock::now() >= sliceEnd)
            break;
    }
    // The slice ran out with rows left: post again, unless a handOver already did, so that at most
    // one delivery is pending.
    if (toList_.empty())
        return;
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        post = !deliveryPosted_;
        deliveryPosted_ = true;
    }
    if (post)
        postDelivery();
}

void EntryListLoader::waitUntilListed()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        takeHandedOver(lock);
        const bool ended = !walking_;
        lock.unlock();
        for (; !toList_.empty(); toList_.pop_front())
            appendEntryRow(list_, toList_.front());
        if (ended)
            return;
        lock.lock();
        // Woken by handOver or by the walk's end; the rows that arrived are listed on the next
        // pass before walking_ is checked again.
        handedOverOrEnded_.wait(lock, [this] { return !walking_ || !handedOver_.empty(); });
    }
}

} // namespace passwords
