#include "QtLongWork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProgressDialog>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace qtgui {
namespace {

constexpr qint64 kShowAfterMs = 500;
// Often enough for the windows to follow, seldom enough to cost nothing.
constexpr qint64 kRepaintEveryMs = 50;
constexpr int kProgressSteps = 1000;

// One indication for all the work under way: nested pieces share it.
struct Indication {
    int depth = 0;
    QElapsedTimer started;
    qint64 lastRepaintMs = 0;
    std::unique_ptr<QProgressDialog> dialog;
};

Indication &indication()
{
    static Indication shared;
    return shared;
}

// The window the progress belongs to. Right after a file dialog has closed
// no window is active: the window system hands activation back through
// events that the work holds up. The work is then the main window's.
QWidget *windowOfTheWork()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    }
    return nullptr;
}

} // namespace

LongWork::LongWork()
{
    if (indication().depth++ == 0) {
        indication().started.start();
        indication().lastRepaintMs = 0;
    }
}

LongWork::~LongWork()
{
    Indication &shown = indication();
    if (--shown.depth > 0 || !shown.dialog)
        return;
    shown.dialog.reset();
    QApplication::restoreOverrideCursor();
    // The windows the progress covered paint its place at once, before the
    // handler goes on, maybe to more long work that shows nothing in its
    // first half second: the place would stay a hole meanwhile.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->repaint();
    }
}

void LongWork::step(qint64 done, qint64 total)
{
    Indication &shown = indication();
    const qint64 elapsed = shown.started.elapsed();
    if (elapsed < kShowAfterMs || elapsed - shown.lastRepaintMs < kRepaintEveryMs)
        return;
    shown.lastRepaintMs = elapsed;
    if (!shown.dialog) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Not modal: a modal one would take input in the middle of the work.
        shown.dialog = std::make_unique<QProgressDialog>(windowOfTheWork());
        shown.dialog->setCancelButton(nullptr);
        // Full is not done: a save still syncs its bytes to the disk.
        shown.dialog->setAutoReset(false);
        shown.dialog->setAutoClose(false);
        shown.dialog->setRange(0, kProgressSteps);
        shown.dialog->setMinimumDuration(0);
        shown.dialog->show();
    }
    shown.dialog->setValue(total > 0 ? static_cast<int>(done * kProgressSteps / total) : 0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LongWork::runAside(const std::function<void(const Progress &)> &work)
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::mutex mutex;
    std::condition_variable ended;
    bool hasEnded = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work([&](qint64 doneNow, qint64 totalNow) {
                total = totalNow;
                done = doneNow;
            });
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        hasEnded = true;
        ended.notify_one();
    });
    for (std::unique_lock lock(mutex); !hasEnded;) {
        ended.wait_for(lock, std::chrono::milliseconds(kRepaintEveryMs), [&] { return hasEnded; });
        if (hasEnded)
            break;
        lock.unlock();
        step(done, total);
        lock.lock();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace qtgui
