#pragma once

#include <QAudioSink>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace platform {

class PcmStream;

// Lives on the audio thread and moves PCM from a stream into the default
// audio device. Without a device, or once the device fails, it takes the
// audio at the pace it would have been heard, so that reading goes on
// without sound.
class SinkPump : public QObject {
public:
    SinkPump();

    void start(std::shared_ptr<PcmStream> stream, int sampleRate);
    void pause();
    void stop();

private:
    bool openSink(int sampleRate);
    void closeSink();
    void pumpOnce();
    void feedSink();
    void drainAtSpeakingPace();
    void onSinkStateChanged();
    void fallBackToSilence();

    QTimer pumpTimer_;
    std::shared_ptr<PcmStream> stream_;
    int bytesPerSecond_ = 0;

    std::unique_ptr<QAudioSink> sink_;
    QIODevice *sinkInput_ = nullptr;
    // Read from the stream but not yet taken by the device.
    QByteArray pending_;

    QElapsedTimer silentClock_;
    qint64 silentBytesDue_ = 0;
};

} // namespace platform
