// The whole program, started as main() starts it, opening a file the way a
// user does: "打开", the file chosen in the open dialog, and the program
// left alone until it is idle again. Prints the time until the text shows,
// the time until the program is idle, and the resident memory: once the
// program is idle after start-up (empty), and at its peak while opening.
//
// Usage: notepad_open_bench [file]   (without a file: start-up only)
// With a file, the open dialog is first shown and cancelled once, and the
// memory it leaves is printed: the peers the memory is set beside open their
// file from the command line, which the program does not have.
#include "app/MainWindow.h"
#include "composition/RealPlatform.h"
#include "platform/qt/QtApplicationSetup.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A field of /proc/self/status in KiB: VmRSS now, VmHWM the peak.
long statusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Runs the event loop in short slices until a run of them passes with the
// process almost asleep; gives the time at which the last busy slice ended.
double secondsUntilIdle(const QElapsedTimer &since)
{
    constexpr int kSliceMs = 20;
    constexpr double kBusyCpuShare = 0.1;
    constexpr int kQuietSlicesNeeded = 25;
    double lastBusyEnd = static_cast<double>(since.nsecsElapsed()) * 1e-9;
    for (int quiet = 0; quiet < kQuietSlicesNeeded;) {
        const double cpuBefore = processCpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(kSliceMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (processCpuSeconds() - cpuBefore > kBusyCpuShare * kSliceMs * 1e-3) {
            quiet = 0;
            lastBusyEnd = static_cast<double>(since.nsecsElapsed()) * 1e-9;
        } else {
            ++quiet;
        }
    }
    return lastBusyEnd;
}

QMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Counts the paints of a widget, to see when the opened text first shows.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void measure(const QString &path)
{
    QElapsedTimer started;
    started.start();
    secondsUntilIdle(started);
    std::printf("empty: resident %.1f MiB, peak %.1f MiB\n", statusKiB("VmRSS") / 1024.0, statusKiB("VmHWM") / 1024.0);
    if (path.isEmpty())
        return;

    QMainWindow *window = mainWindow();
    QAction *open = nullptr;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == QStringLiteral("打开"))
            open = action;
    }
    // What the open dialog itself leaves behind: shown and cancelled once.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            QMetaObject::invokeMethod(dialog, "reject", Qt::DirectConnection);
    });
    open->trigger();
    std::printf("open dialog shown and cancelled: resident %.1f MiB, peak %.1f MiB\n", statusKiB("VmRSS") / 1024.0,
                statusKiB("VmHWM") / 1024.0);

    auto *editor = window->findChild<QAbstractScrollArea *>(QStringLiteral("editor"));
    PaintCounter painted;
    editor->viewport()->installEventFilter(&painted);
    QElapsedTimer opened;
    // The dialog runs its own loop: the file is chosen from inside it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            std::fprintf(stderr, "no open dialog came\n");
            std::_Exit(1);
        }
        dialog->selectFile(path);
        opened.start();
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    open->trigger();
    while (painted.paints == 0)
        QApplication::processEvents();
    const double shown = static_cast<double>(opened.nsecsElapsed()) * 1e-9;
    const double idle = secondsUntilIdle(opened);
    std::printf("opened %lld bytes: shown after %.0f ms, idle after %.0f ms (%.2f times), resident %.1f MiB, peak "
                "%.1f MiB\n",
                static_cast<long long>(QFile(path).size()), shown * 1e3, idle * 1e3, idle / shown,
                statusKiB("VmRSS") / 1024.0, statusKiB("VmHWM") / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    qtgui::nameApplication();
    qtgui::installChineseTranslations();
    RealPlatform platform;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTimer::singleShot(0, [path] {
        measure(path);
        std::fflush(stdout);
        std::_Exit(0);
    });
    programEntry();
    return 0;
}
