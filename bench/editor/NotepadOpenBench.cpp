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
#include "IdleWatch.h"
#include "PaintCounter.h"
#include "app/MainWindow.h"
#include "composition/RealPlatform.h"
#include "platform/qt/QtApplicationSetup.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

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

QMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

void measure(const QString &path)
{
    QElapsedTimer started;
    started.start();
    idleWatch::secondsUntilIdle(started, 25);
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
    const double idle = idleWatch::secondsUntilIdle(opened, 25);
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
