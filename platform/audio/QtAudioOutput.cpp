/*
 * Hands each playback call to a SinkPump moved onto its own QThread and waits for that thread to
 * run it, so only that thread ever touches the pump.
 */
#include "QtAudioOutput.h"

#include "PcmStream.h"
#include "SinkPump.h"

namespace platform {

QtAudioOutput::QtAudioOutput() : pump_(new SinkPump)
{
    audioThread_.setObjectName("speech audio");
    pump_->moveToThread(&audioThread_);
    audioThread_.start();
}

QtAudioOutput::~QtAudioOutput()
{
    // The device must be closed, and the pump deleted, by the thread it runs on.
    runOnAudioThread([this] {
        pump_->stop();
        delete pump_;
    });
    audioThread_.quit();
    audioThread_.wait();
}

void QtAudioOutput::start(std::shared_ptr<PcmStream> stream, int sampleRate)
{
    // Capturing the stream by reference is sound because the call blocks until the pump has taken
    // it.
    runOnAudioThread([&] { pump_->start(std::move(stream), sampleRate); });
}

void QtAudioOutput::pause()
{
    runOnAudioThread([this] { pump_->pause(); });
}

void QtAudioOutput::stop()
{
    runOnAudioThread([this] { pump_->stop(); });
}

void QtAudioOutput::runOnAudioThread(const std::function<void()> &work)
{
    // Run inline there: a blocking queued call would wait on its own thread's event loop forever.
    if (QThread::currentThread() == &audioThread_)
        work();
    else
        QMetaObject::invokeMethod(pump_, work, Qt::BlockingQueuedConnection);
}

} // namespace platform
