/*
 * Copies mono 16-bit PCM from a PcmStream into the default audio device on a 10 ms timer. start
 * first clears everything through stop, then opens a QAudioSink or, failing that, starts a clock.
 * Each tick either fills the sink's free room, or, with no sink, reads and drops as many bytes as
 * the clock says would have been heard by now. A device error during playback switches to that
 * silent path. The timer stops once nothing is pending and the stream is at its end.
 */
#include "SinkPump.h"

#include "PcmStream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

#include <algorithm>

namespace platform {
namespace {

// The device's buffer bounds how long a pause takes to be heard, so it is
// kept near 100 ms; the pump tops it up several times within that.
constexpr int kSinkBufferMs = 100;
constexpr int kPumpIntervalMs = 10;

QAudioFormat monoPcm16(int sampleRate)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

bool isFailure(QAudio::Error error)
{
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

} // namespace

SinkPump::SinkPump() : pumpTimer_(this)
{
    pumpTimer_.setInterval(kPumpIntervalMs);
    pumpTimer_.setTimerType(Qt::PreciseTimer);
    connect(&pumpTimer_, &QTimer::timeout, this, [this] { pumpOnce(); });
}

void SinkPump::start(std::shared_ptr<PcmStream> newStream, int sampleRate)
{
    stop();
    stream_ = std::move(newStream);
    bytesPerSecond_ = sampleRate * kPcmBytesPerSample;
    if (!openSink(sampleRate))
        silentClock_.start();
    pumpTimer_.start();
}

void SinkPump::pause()
{
    // Stopping the timer leaves the stream where it is; suspend keeps what the device has already
    // buffered.
    pumpTimer_.stop();
    if (sink_)
        sink_->suspend();
}

void SinkPump::stop()
{
    pumpTimer_.stop();
    closeSink();
    stream_.reset();
    pending_.clear();
    silentClock_.invalidate();
    silentBytesDue_ = 0;
}

bool SinkPump::openSink(int sampleRate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = monoPcm16(sampleRate);
    if (device.isNull() || !device.isFormatSupported(format))
        return false;
    sink_ = std::make_unique<QAudioSink>(device, format);
    // With two-byte samples at 22050 Hz, bytesPerSecond_ is 44100, so this asks for 4410 bytes,
    // 100 ms of audio.
    sink_->setBufferSize(bytesPerSecond_ * kSinkBufferMs / 1000);
    sinkInput_ = sink_->start();
    // A missing input device or a failure at start counts as no device, and start then falls back
    // to the silent clock.
    if (sinkInput_ == nullptr || isFailure(sink_->error())) {
        closeSink();
        return false;
    }
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this] { onSinkStateChanged(); });
    return true;
}

void SinkPump::closeSink()
{
    if (!sink_)
        return;
    // Disconnecting first keeps any state change that stop signals from reaching
    // onSinkStateChanged while the sink is being torn down.
    disconnect(sink_.get(), nullptr, this, nullptr);
    sink_->stop();
    sink_.reset();
    sinkInput_ = nullptr;
}

void SinkPump::onSinkStateChanged()
{
    if (sink_ && isFailure(sink_->error()))
        fallBackToSilence();
}

void SinkPump::fallBackToSilence()
{
    // What the device had taken is lost; the rest is read without sound.
    closeSink();
    pending_.clear();
    silentClock_.start();
    silentBytesDue_ = 0;
}

void SinkPump::pumpOnce()
{
    if (!stream_)
        return;
    if (sink_)
        feedSink();
    else
        drainAtSpeakingPace();
    if (pending_.isEmpty() && stream_->atEnd())
        pumpTimer_.stop();
}

void SinkPump::feedSink()
{
    // PulseAudio refuses a write of part of a sample.
    const auto wholeSamples = [](qsizetype bytes) { return bytes / kPcmBytesPerSample * kPcmBytesPerSample; };
    qsizetype room = wholeSamples(sink_->bytesFree());
    while (room > 0) {
        if (pending_.isEmpty()) {
            // Refilled only when empty, so bytes the device refused last time go out first and in
            // order; reading at most room bytes keeps pending_ near one device buffer.
            pending_.resize(room);
            pending_.resize(qsizetype(stream_->readAvailable(pending_.data(), std::size_t(room))));
        }
        const qsizetype size = wholeSamples(std::min(room, pending_.size()));
        // Zero when the stream has nothing ready yet; the next tick tries again.
        if (size == 0)
            return;
        const qint64 written = sinkInput_->write(pending_.constData(), size);
        // A zero write with no failure means the device is full, and the unwritten rest waits in
        // pending_.
        if (written <= 0) {
            if (isFailure(sink_->error()))
                fallBackToSilence();
            return;
        }
        pending_.remove(0, written);
        room -= written;
    }
}

void SinkPump::drainAtSpeakingPace()
{
    // With 44100 bytes a second, 500 ms on the clock gives 22050 bytes heard so far; only the part
    // beyond the previous tick is read.
    const qint64 heardBytes = silentClock_.elapsed() * bytesPerSecond_ / 1000;
    // Time without audio (the synthesiser falling behind) is not made up
    // later, just as a device would not play faster afterwards.
    const qint64 due = heardBytes - silentBytesDue_;
    silentBytesDue_ = heardBytes;
    QByteArray discarded(due, Qt::Uninitialized);
    stream_->readAvailable(discarded.data(), std::size_t(due));
}

} // namespace platform
