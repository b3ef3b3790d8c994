// What a key costs the status bar's counts part: the editor writes a new
// count text into it on every key. Measured with no assistive technology
// listening, as most users run the program, and with one listening, which
// hears of every new text.
#include "platform/qt/QtStatusPart.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <benchmark/benchmark.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <stdexcept>

namespace {

// Two counts a key apart, as typing and rubbing out leave them.
const QString kBlanks(15, u' ');
const QString kCounts[] = {"行 1" + kBlanks + "文本长度 99", "行 1" + kBlanks + "文本长度 100"};

void newCounts(benchmark::State &state, bool listening)
{
    QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (listening && !accessibility)
        throw std::runtime_error("the platform has no accessibility to switch on");
    qtgui::StatusPart part(300, false, nullptr);
    part.show();
    if (!QTest::qWaitForWindowExposed(&part))
        throw std::runtime_error("the part was never shown");
    if (listening)
        accessibility->setActive(true);
    int next = 0;
    for (auto _ : state) {
        part.setText(kCounts[next]);
        next = 1 - next;
    }
    if (listening)
        accessibility->setActive(false);
}

// The text alone: the repaint it asks for runs later, and is the same in both.
void BM_NewCountsNobodyListening(benchmark::State &state) { newCounts(state, false); }
void BM_NewCountsScreenReaderListening(benchmark::State &state) { newCounts(state, true); }

BENCHMARK(BM_NewCountsNobodyListening);
BENCHMARK(BM_NewCountsScreenReaderListening);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
