/*
 * Implements a bounded ring buffer under one mutex and one condition variable. write waits while
 * it is full, read waits while it is empty, and finish or cancel wakes both. head_ is the oldest
 * byte and used_ counts buffered bytes.
 */
#include "PcmStream.h"

#include <algorithm>
#include <cstring>

namespace platform {

// A zero capacity becomes one byte, so the modulo arithmetic never divides by zero.
PcmStream::PcmStream(std::size_t capacityBytes) : ring_(std::max<std::size_t>(capacityBytes, 1)) {}

bool PcmStream::write(const char *data, std::size_t size)
{
    std::unique_lock lock(mutex_);
    while (size > 0) {
        changed_.wait(lock, [&] { return cancelled_ || used_ < ring_.size(); });
        if (cancelled_)
            return false;
        const std::size_t tail = (head_ + used_) % ring_.size();
        // Each copy stops at the free space and at the ring's end, so a write can wrap in two
        // passes. With capacity 8, head 6 and used 1, tail is 7 and the first chunk is one byte.
        const std::size_t chunk = std::min({size, ring_.size() - used_, ring_.size() - tail});
        std::memcpy(ring_.data() + tail, data, chunk);
        used_ += chunk;
        data += chunk;
        size -= chunk;
        changed_.notify_all();
    }
    return !cancelled_;
}

void PcmStream::finish()
{
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

void PcmStream::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    used_ = 0;
    changed_.notify_all();
}

std::size_t PcmStream::readAvailable(char *into, std::size_t maxSize)
{
    std::lock_guard lock(mutex_);
    return takeLocked(into, maxSize);
}

std::size_t PcmStream::read(char *into, std::size_t maxSize)
{
    std::unique_lock lock(mutex_);
    // Returns 0 only once the stream is cancelled, or finished and drained.
    changed_.wait(lock, [&] { return used_ > 0 || endedLocked(); });
    return takeLocked(into, maxSize);
}

bool PcmStream::atEnd() const
{
    std::lock_guard lock(mutex_);
    return endedLocked();
}

std::size_t PcmStream::takeLocked(char *into, std::size_t maxSize)
{
    std::size_t taken = 0;
    while (taken < maxSize && used_ > 0) {
        const std::size_t chunk = std::min({maxSize - taken, used_, ring_.size() - head_});
        std::memcpy(into + taken, ring_.data() + head_, chunk);
        head_ = (head_ + chunk) % ring_.size();
        used_ -= chunk;
        taken += chunk;
    }
    if (taken > 0)
        changed_.notify_all();
    return taken;
}

bool PcmStream::endedLocked() const { return cancelled_ || (finished_ && used_ == 0); }

} // namespace platform
