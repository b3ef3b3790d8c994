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
constexpr int sinkBufferMs = 100;
constexpr int pumpIntervalMs = 10;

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

SinkPump::SinkPump() : pumpTimer(this)
{
    pumpTimer.setInterval(pumpIntervalMs);
    pumpTimer.setTimerType(Qt::PreciseTimer);
    connect(&pumpTimer, &QTimer::timeout, this, [this] { pumpOnce(); });
}

void SinkPump::start(std::shared_ptr<PcmStream> newStream, int sampleRate)
{
    stop();
    stream = std::move(newStream);
    bytesPerSecond = sampleRate * pcmBytesPerSample;
    if (!openSink(sampleRate))
        silentClock.start();
    pumpTimer.start();
}

void SinkPump::pause()
{
    pumpTimer.stop();
    if (sink)
        sink->suspend();
}

void SinkPump::stop()
{
    pumpTimer.stop();
    closeSink();
    stream.reset();
    pending.clear();
    silentClock.invalidate();
    silentBytesDue = 0;
}

bool SinkPump::openSink(int sampleRate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = monoPcm16(sampleRate);
    if (device.isNull() || !device.isFormatSupported(format))
        return false;
    sink = std::make_unique<QAudioSink>(device, format);
    sink->setBufferSize(bytesPerSecond * sinkBufferMs / 1000);
    sinkInput = sink->start();
    if (sinkInput == nullptr || isFailure(sink->error())) {
        closeSink();
        return false;
    }
    connect(sink.get(), &QAudioSink::stateChanged, this, [this] { onSinkStateChanged(); });
    return true;
}

void SinkPump::closeSink()
{
    if (!sink)
        return;
    disconnect(sink.get(), nullptr, this, nullptr);
    sink->stop();
    sink.reset();
    sinkInput = nullptr;
}

void SinkPump::onSinkStateChanged()
{
    if (sink && isFailure(sink->error()))
        fallBackToSilence();
}

void SinkPump::fallBackToSilence()
{
    // What the device had taken is lost; the rest is read without sound.
    closeSink();
    pending.clear();
    silentClock.start();
    silentBytesDue = 0;
}

void SinkPump::pumpOnce()
{
    if (!stream)
        return;
    if (sink)
        feedSink();
    else
        drainAtSpeakingPace();
    if (pending.isEmpty() && stream->atEnd())
        pumpTimer.stop();
}

void SinkPump::feedSink()
{
    // PulseAudio refuses a write of part of a sample.
    const auto wholeSamples = [](qsizetype bytes) { return bytes / pcmBytesPerSample * pcmBytesPerSample; };
    qsizetype room = wholeSamples(sink->bytesFree());
    while (room > 0) {
        if (pending.isEmpty()) {
            pending.resize(room);
            pending.resize(qsizetype(stream->readAvailable(pending.data(), std::size_t(room))));
        }
        const qsizetype size = wholeSamples(std::min(room, pending.size()));
        if (size == 0)
            return;
        const qint64 written = sinkInput->write(pending.constData(), size);
        if (written <= 0) {
            if (isFailure(sink->error()))
                fallBackToSilence();
            return;
        }
        pending.remove(0, written);
        room -= written;
    }
}

void SinkPump::drainAtSpeakingPace()
{
    const qint64 heardBytes = silentClock.elapsed() * bytesPerSecond / 1000;
    // Time without audio (the synthesiser falling behind) is not made up
    // later, just as a device would not play faster afterwards.
    const qint64 due = heardBytes - silentBytesDue;
    silentBytesDue = heardBytes;
    QByteArray discarded(due, Qt::Uninitialized);
    stream->readAvailable(discarded.data(), std::size_t(due));
}

} // namespace platform
