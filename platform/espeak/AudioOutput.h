#pragma once

#include <memory>

namespace platform {

class PcmStream;

// Plays 16-bit mono PCM from a stream. The speech engine drives it from the
// GUI thread; each call has taken effect when it returns.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Plays the stream from its start, replacing whatever played or was
    // paused before: that is stopped first, just as stop() would, so a caller
    // never needs to stop before starting.
    virtual void start(std::shared_ptr<PcmStream> stream, int sampleRate) = 0;
    // Silences at once and stops taking audio from the stream, so that the
    // synthesiser feeding it comes to rest.
    virtual void pause() = 0;
    // Drops the stream and whatever of it is still queued for the device.
    virtual void stop() = 0;
};

} // namespace platform
