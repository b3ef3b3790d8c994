#pragma once

#include "AudioOutput.h"
#include "PcmStream.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fake {

// Takes every stream the engine starts as fast as it comes (unless paused)
// and keeps its PCM, one recording per start, so tests need no sound device.
class RecordingAudioOutput : public platform::AudioOutput {
public:
    using Pcm = std::vector<char>;

    ~RecordingAudioOutput() override { stop(); }

    void start(std::shared_ptr<platform::PcmStream> stream, int) override
    {
        stop();
        std::lock_guard lock(mutex);
        recordings.emplace_back();
        streams.push_back(stream);
        paused = false;
        drainer = std::thread([this, stream, index = recordings.size() - 1] { record(*stream, index); });
    }

    void pause() override
    {
        std::lock_guard lock(mutex);
        paused = true;
    }

    void stop() override
    {
        if (drainer.joinable())
            drainer.join();
    }

    // Waits until the last stream started has ended.
    Pcm lastRecording()
    {
        stop();
        std::lock_guard lock(mutex);
        return recordings.empty() ? Pcm{} : recordings.back();
    }

    std::size_t recordedBytes(std::size_t index)
    {
        std::lock_guard lock(mutex);
        return index < recordings.size() ? recordings[index].size() : 0;
    }

    std::shared_ptr<platform::PcmStream> streamStarted(std::size_t index)
    {
        std::lock_guard lock(mutex);
        return index < streams.size() ? streams[index] : nullptr;
    }

private:
    void record(platform::PcmStream &stream, std::size_t index)
    {
        char chunk[4096];
        for (;;) {
            // Nothing signals a cut-off stream here, so a paused drainer
            // looks again now and then.
            while (holdsBack(stream))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::size_t size = stream.read(chunk, sizeof chunk);
            if (size == 0)
                return;
            std::lock_guard lock(mutex);
            recordings[index].insert(recordings[index].end(), chunk, chunk + size);
        }
    }

    bool holdsBack(const platform::PcmStream &stream)
    {
        std::lock_guard lock(mutex);
        return paused && !stream.atEnd();
    }

    std::mutex mutex;
    bool paused = false;
    std::vector<Pcm> recordings;
    std::vector<std::shared_ptr<platform::PcmStream>> streams;
    std::thread drainer;
};

} // namespace fake
