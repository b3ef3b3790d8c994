#include "PcmStream.h"

#include <algorithm>
#include <cstring>

namespace platform {

PcmStream::PcmStream(std::size_t capacityBytes) : ring(std::max<std::size_t>(capacityBytes, 1)) {}

bool PcmStream::write(const char *data, std::size_t size)
{
    std::unique_lock lock(mutex);
    while (size > 0) {
        changed.wait(lock, [&] { return cancelled || used < ring.size(); });
        if (cancelled)
            return false;
        const std::size_t tail = (head + used) % ring.size();
        const std::size_t chunk = std::min({size, ring.size() - used, ring.size() - tail});
        std::memcpy(ring.data() + tail, data, chunk);
        used += chunk;
        data += chunk;
        size -= chunk;
        changed.notify_all();
    }
    return !cancelled;
}

void PcmStream::finish()
{
    std::lock_guard lock(mutex);
    finished = true;
    changed.notify_all();
}

void PcmStream::cancel()
{
    std::lock_guard lock(mutex);
    cancelled = true;
    used = 0;
    changed.notify_all();
}

std::size_t PcmStream::readAvailable(char *into, std::size_t maxSize)
{
    std::lock_guard lock(mutex);
    return takeLocked(into, maxSize);
}

std::size_t PcmStream::read(char *into, std::size_t maxSize)
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return used > 0 || endedLocked(); });
    return takeLocked(into, maxSize);
}

bool PcmStream::atEnd() const
{
    std::lock_guard lock(mutex);
    return endedLocked();
}

std::size_t PcmStream::takeLocked(char *into, std::size_t maxSize)
{
    std::size_t taken = 0;
    while (taken < maxSize && used > 0) {
        const std::size_t chunk = std::min({maxSize - taken, used, ring.size() - head});
        std::memcpy(into + taken, ring.data() + head, chunk);
        head = (head + chunk) % ring.size();
        used -= chunk;
        taken += chunk;
    }
    if (taken > 0)
        changed.notify_all();
    return taken;
}

bool PcmStream::endedLocked() const { return cancelled || (finished && used == 0); }

} // namespace platform
