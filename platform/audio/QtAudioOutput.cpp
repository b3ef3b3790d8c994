#include "QtAudioOutput.h"

#include "PcmStream.h"
#include "SinkPump.h"

namespace platform {

QtAudioOutput::QtAudioOutput() : pump(new SinkPump)
{
    audioThread.setObjectName("speech audio");
    pump->moveToThread(&audioThread);
    audioThread.start();
}

QtAudioOutput::~QtAudioOutput()
{
    // The device must be closed, and the pump deleted, by the thread it runs on.
    runOnAudioThread([this] {
        pump->stop();
        delete pump;
    });
    audioThread.quit();
    audioThread.wait();
}

void QtAudioOutput::start(std::shared_ptr<PcmStream> stream, int sampleRate)
{
    runOnAudioThread([&] { pump->start(std::move(stream), sampleRate); });
}

void QtAudioOutput::pause()
{
    runOnAudioThread([this] { pump->pause(); });
}

void QtAudioOutput::stop()
{
    runOnAudioThread([this] { pump->stop(); });
}

void QtAudioOutput::runOnAudioThread(const std::function<void()> &work)
{
    if (QThread::currentThread() == &audioThread)
        work();
    else
        QMetaObject::invokeMethod(pump, work, Qt::BlockingQueuedConnection);
}

} // namespace platform
