#pragma once

#include "AudioOutput.h"

#include <QThread>

#include <functional>
#include <memory>

namespace platform {

class SinkPump;

// Plays speech through Qt Multimedia's default audio device. The device is
// fed from a thread of its own, so a busy GUI thread never starves it; every
// call returns once the audio thread has carried it out.
class QtAudioOutput : public AudioOutput {
public:
    QtAudioOutput();
    ~QtAudioOutput() override;

    void start(std::shared_ptr<PcmStream> stream, int sampleRate) override;
    void pause() override;
    void stop() override;

private:
    void runOnAudioThread(const std::function<void()> &work);

    QThread audioThread_;
    SinkPump *pump_;
};

} // namespace platform
