// What the window skins cost the user: the time from the program's start to
// its main window on screen, with skin 2 applied and without any skin (each
// start a process of its own, as the user meets it, in a temporary home), and
// the time from choosing a skin in the menu to the main window repainted.
//
//   skin_bench              both measurements
//   skin_bench start-up N   N starts of each kind (15 by default)
//
// It runs on the display in DISPLAY, or offscreen without one.
#include "platform/Services.h"
#include "platform/library/DlopenLibraries.h"
#include "platform/qt/QtGuiRuntime.h"
#include "platform/qt/QtMainWindow.h"
#include "platform/qt/QtSystemServices.h"
#include "skins/ApplySkin.h"
#include "skins/SkinKitInstaller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Notes when a widget has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

    // Delivers events until the widget has been painted once more.
    void waitForPaint()
    {
        painted = false;
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

struct Platform {
    qtgui::GuiRuntime gui;
    qtgui::SystemServices system;
    platform::DlopenLibraries libraries;
    Platform() { platform::installServices({.gui = &gui, .system = &system, .libraries = &libraries}); }
    ~Platform() { platform::installServices({}); }
};

// One start as the program makes it, up to the main window painted; the
// clock runs from the process's first line. Prints the milliseconds.
int startOnce(Clock::time_point processStart, int argc, char **argv, bool skinned)
{
    QApplication application(argc, argv);
    Platform platform;
    platform::WindowBindings bindings;
    if (skinned) {
        installSkinKit();
        bindings.created = [] { onSkinMenuItem(2); };
    }
    // Showing only asks for a paint; it comes with the next events.
    platform.gui.loadStartWindow(platform::WindowId::Main, bindings);
    PaintWatch(platform.gui.mainWindowWidget()).waitForPaint();
    std::printf("%.3f\n", millisecondsSince(processStart));
    return 0;
}

double timeOneStart(const QString &home, const char *kind)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("start-once"), QString::fromLatin1(kind)});
    child.waitForFinished(60000);
    return child.readAllStandardOutput().trimmed().toDouble();
}

void removeSkinFiles(const QString &home)
{
    QFile::remove(home + QStringLiteral("/.local/lib/voicenote/SkinH_EL.dll"));
    QDir(home + QStringLiteral("/.cache/voicenote/skins")).removeRecursively();
}

void startUp(int rounds)
{
    QTemporaryDir home;
    std::vector<double> plain;
    std::vector<double> skinned;
    std::vector<double> firstStart;
    timeOneStart(home.path(), "skinned"); // the files are on disk from here on
    for (int round = 0; round < rounds; ++round) {
        plain.push_back(timeOneStart(home.path(), "plain"));
        skinned.push_back(timeOneStart(home.path(), "skinned"));
        removeSkinFiles(home.path());
        firstStart.push_back(timeOneStart(home.path(), "skinned"));
    }
    const double without = median(plain);
    std::printf("Start-up to the main window painted, median of %d starts each:\n", rounds);
    std::printf("  without any skin                     %8.1f ms\n", without);
    std::printf("  with skin 2, kit and skin on disk     %8.1f ms   (+%.1f ms)\n", median(skinned),
                median(skinned) - without);
    std::printf("  with skin 2, both written first       %8.1f ms   (+%.1f ms)\n", median(firstStart),
                median(firstStart) - without);
}

// Each of the nine items of the skin menu, round after round, from the call
// of its handler to the main window painted in the new skin.
void switching(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    Platform platform;
    installSkinKit();
    platform::WindowBindings bindings;
    bindings.created = [] { onSkinMenuItem(2); };
    platform.gui.loadStartWindow(platform::WindowId::Main, bindings);
    PaintWatch watch(platform.gui.mainWindowWidget());
    watch.waitForPaint();

    const int items[] = {1, 10, 13, 19, 5, 2, 15, 18, 14};
    constexpr int kRounds = 20;
    std::vector<double> first;
    std::vector<double> later;
    double slowest = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int skin : items) {
            const Clock::time_point start = Clock::now();
            onSkinMenuItem(skin);
            watch.waitForPaint();
            const double took = millisecondsSince(start);
            (round == 0 ? first : later).push_back(took);
            slowest = std::max(slowest, took);
        }
    }
    std::printf("Choosing a skin to the main window repainted, the nine menu items:\n");
    std::printf("  first choice of each (file written)  median %6.1f ms\n", median(first));
    std::printf("  later choices (%3zu)                   median %6.1f ms\n", later.size(), median(later));
    std::printf("  slowest of all                               %6.1f ms\n", slowest);
}

} // namespace

int main(int argc, char **argv)
{
    const Clock::time_point processStart = Clock::now();
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::strcmp(argv[1], "start-once") == 0)
        return startOnce(processStart, argc, argv, std::strcmp(argv[2], "skinned") == 0);
    const int rounds = argc >= 3 && std::strcmp(argv[1], "start-up") == 0 ? std::atoi(argv[2]) : 15;
    {
        QCoreApplication application(argc, argv);
        startUp(rounds);
    }
    if (argc < 2)
        switching(argc, argv);
    return 0;
}
