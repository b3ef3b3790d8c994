#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

// Every stream carries 16-bit mono samples, espeak-ng's output format.
inline constexpr int kPcmBytesPerSample = 2;

// Audio bytes on their way from the synthesiser to the sound device. The
// capacity is small on purpose: a writer that gets ahead of playback blocks,
// so a long text never piles up hours of audio in memory.
class PcmStream {
public:
    explicit PcmStream(std::size_t capacityBytes);

    // Blocks while the stream is full. False once the stream is cancelled:
    // the writer should give up, nobody will play its audio.
    bool write(const char *data, std::size_t size);
    // The writer has nothing more to add.
    void finish();
    // Drops what is buffered and wakes everyone who waits.
    void cancel();

    // Never blocks; a playback timer calls it.
    std::size_t readAvailable(char *into, std::size_t maxSize);
    // Blocks until there is audio; 0 means the stream has ended.
    std::size_t read(char *into, std::size_t maxSize);
    // Finished and fully read, or cancelled.
    bool atEnd() const;

private:
    std::size_t takeLocked(char *into, std::size_t maxSize);
    bool endedLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<char> ring_;
    std::size_t head_ = 0;
    std::size_t used_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
};

} // namespace platform
