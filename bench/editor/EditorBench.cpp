// What a user meets in the editor, each beside the bare Qt widget measured in
// the same run:
// - one keystroke at the start, the middle and the end of a large document,
//   through the whole text-changed path (insertion, recolouring, line count,
//   length and status bar), against a bare QPlainTextEdit holding the same
//   text and taking the same key;
// - opening a large GBK file until the text shows and until the program is
//   idle again (no event work left, the process's CPU time no longer grows).
// The ratios to the bare widget, and of idle to shown, are printed at the end.
#include "IdleWatch.h"
#include "PaintCounter.h"
#include "app/EditorCommands.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/qt/QtGuiRuntime.h"
#include "platform/qt/QtMainWindow.h"
#include "platform/qt/QtSystemServices.h"
#include "platform/qt/QtText.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>

namespace {

Text chineseText(size_t bytes)
{
    const Text line = gbkText("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。\r\n");
    Text text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

constexpr QSize kEditorSize(568, 296);

// Where the key goes, as the benchmark's "at" argument.
enum Where { kStart, kMiddle, kEnd };

struct Notepad {
    qtgui::GuiRuntime gui;
    qtgui::SystemServices system;

    Notepad()
    {
        platform::installServices({&gui, nullptr, &system});
        platform::WindowBindings bindings;
        bindings.editorTextChanged = onEditorTextChanged;
        bindings.editorSelectionChanged = onEditorSelectionChanged;
        gui.loadStartWindow(platform::WindowId::Main, bindings);
        if (!QTest::qWaitForWindowExposed(gui.mainWindowWidget()))
            throw std::runtime_error("the main window was never shown");
    }
    ~Notepad() { platform::installServices({}); }
    QAbstractScrollArea *editor() { return gui.mainWindowWidget()->findChild<QAbstractScrollArea *>("editor"); }
    platform::RichEditor &adapter() { return gui.mainWindow().editor(); }
};

struct BareEditor {
    QPlainTextEdit edit;

    BareEditor()
    {
        edit.resize(kEditorSize);
        edit.show();
        if (!QTest::qWaitForWindowExposed(&edit))
            throw std::runtime_error("the bare editor was never shown");
    }
};

struct Cost {
    double wall = 0;
    double cpu = 0;
};

// Typing and rubbing out keeps the document as it was, so each round costs
// the same: two keystrokes, each painted before the next.
Cost typeAndRubOut(QWidget *editor)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu = idleWatch::processCpuSeconds();
    QTest::keyClick(editor, Qt::Key_A);
    QApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QApplication::processEvents();
    return {static_cast<double>(wall.nsecsElapsed()) * 1e-9, idleWatch::processCpuSeconds() - cpu};
}

size_t byteOffset(const Text &text, Where where)
{
    switch (where) {
    case kStart: return 0;
    case kMiddle: return gbk::lastCharacterStart(text.substr(0, text.size() / 2));
    case kEnd: return text.size();
    }
    return 0;
}

// The notepad and the bare editor take their keys in turn, so that a change
// in the load of the machine weighs on both sides of the ratio alike.
void BM_KeystrokeAgainstBare(benchmark::State &state)
{
    const Text text = chineseText(static_cast<size_t>(state.range(0)));
    const auto where = static_cast<Where>(state.range(1));
    Notepad notepad;
    notepad.adapter().setText(text);
    notepad.adapter().setSelectionStart(static_cast<int>(byteOffset(text, where)));
    notepad.editor()->setFocus();

    BareEditor bare;
    bare.edit.setPlainText(toQString(text));
    // Every line of the text is alike, so half the characters is half the bytes.
    const int characters = bare.edit.document()->characterCount() - 1;
    QTextCursor cursor = bare.edit.textCursor();
    cursor.setPosition(where == kStart ? 0 : where == kMiddle ? characters / 2 : characters);
    bare.edit.setTextCursor(cursor);
    bare.edit.setFocus();
    QApplication::processEvents();

    Cost notepadCost;
    Cost bareCost;
    for (auto _ : state) {
        const Cost inNotepad = typeAndRubOut(notepad.editor());
        const Cost inBare = typeAndRubOut(&bare.edit);
        state.SetIterationTime(inNotepad.wall);
        notepadCost.wall += inNotepad.wall;
        notepadCost.cpu += inNotepad.cpu;
        bareCost.wall += inBare.wall;
        bareCost.cpu += inBare.cpu;
    }
    const double keystrokes = 2.0 * static_cast<double>(state.iterations());
    state.counters["notepad_us"] = 1e6 * notepadCost.wall / keystrokes;
    state.counters["bare_us"] = 1e6 * bareCost.wall / keystrokes;
    state.counters["ratio"] = notepadCost.wall / bareCost.wall;
    state.counters["cpu_ratio"] = notepadCost.cpu / bareCost.cpu;
}
BENCHMARK(BM_KeystrokeAgainstBare)
    ->ArgNames({"bytes", "at"})
    ->Args({0, kEnd})
    ->Args({1 << 20, kStart})
    ->Args({1 << 20, kMiddle})
    ->Args({1 << 20, kEnd})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Opening as "打开" does once the file is chosen: the whole file read,
// turned into text and given to the editor.
void BM_OpenUntilIdle(benchmark::State &state)
{
    QTemporaryDir dir;
    const Text path = dir.filePath("large.txt").toStdString();
    qtgui::SystemServices system;
    system.writeFile(path, chineseText(static_cast<size_t>(state.range(0))));
    Notepad notepad;
    PaintCounter painted;
    notepad.editor()->viewport()->installEventFilter(&painted);
    double shownTotal = 0;
    double idleTotal = 0;
    for (auto _ : state) {
        notepad.adapter().setText(Text());
        QElapsedTimer emptied;
        emptied.start();
        idleWatch::secondsUntilIdle(emptied, 10);
        QElapsedTimer opened;
        opened.start();
        std::optional<ByteSet> contents = notepad.system.readFile(path);
        notepad.adapter().setText(*contents);
        painted.paints = 0;
        while (painted.paints == 0)
            QApplication::processEvents();
        const double shown = static_cast<double>(opened.nsecsElapsed()) * 1e-9;
        const double idle = idleWatch::secondsUntilIdle(opened, 10);
        state.SetIterationTime(idle);
        shownTotal += shown;
        idleTotal += idle;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["shown_ms"] = 1e3 * shownTotal / runs;
    state.counters["idle_ms"] = 1e3 * idleTotal / runs;
    state.counters["idle_over_shown"] = idleTotal / shownTotal;
}
BENCHMARK(BM_OpenUntilIdle)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps the ratios each run reports, to print them together after the table
// of all runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            for (const char *name : {"ratio", "cpu_ratio", "idle_over_shown"}) {
                if (auto counter = run.counters.find(name); counter != run.counters.end())
                    ratios_[run.benchmark_name()][name] = counter->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios(std::ostream &out) const
    {
        out << "\nA keystroke in the notepad over one in a bare QPlainTextEdit (goal at 1 MB: at most 1.5)\n";
        for (const auto &[name, ratios] : ratios_) {
            if (ratios.count("ratio"))
                out << "  " << name << ": " << ratios.at("ratio") << " (cpu " << ratios.at("cpu_ratio") << ")\n";
        }
        out << "\nOpen until idle over open until shown (goal: at most 1.2)\n";
        for (const auto &[name, ratios] : ratios_) {
            if (ratios.count("idle_over_shown"))
                out << "  " << name << ": " << ratios.at("idle_over_shown") << "\n";
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> ratios_;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says so for every window it shows.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            qtHandler(type, context, message);
    });
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
