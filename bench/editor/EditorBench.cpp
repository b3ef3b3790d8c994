// The cost of one keystroke in a large document (the whole text-changed
// path: insertion, recolouring, line count, length and status bar), and of
// opening a large GBK file into the editor until it is shown.
#include "app/EditorCommands.h"
#include "app/FileCommands.h"
#include "app/Globals.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/qt/QtGuiRuntime.h"
#include "platform/qt/QtMainWindow.h"
#include "platform/qt/QtSystemServices.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <benchmark/benchmark.h>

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
    QTextEdit *editor() { return gui.mainWindowWidget()->findChild<QTextEdit *>("editor"); }
};

void BM_KeystrokeInLargeDocument(benchmark::State &state)
{
    Notepad notepad;
    notepad.gui.mainWindow().editor().setText(chineseText(static_cast<size_t>(state.range(0))));
    QTextEdit *editor = notepad.editor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    // Typing and rubbing out keeps the line as long as it was, so each
    // iteration costs the same: two text changes.
    for (auto _ : state) {
        QTest::keyClick(editor, Qt::Key_A);
        QApplication::processEvents();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QApplication::processEvents();
    }
    state.counters["per_keystroke"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokeInLargeDocument)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_OpenLargeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const Text path = dir.filePath("large.txt").toStdString();
    qtgui::SystemServices system;
    system.writeFile(path, chineseText(static_cast<size_t>(state.range(0))));
    Notepad notepad;
    for (auto _ : state) {
        std::optional<ByteSet> contents = notepad.system.readFile(path);
        notepad.gui.mainWindow().editor().setText(*contents);
        QApplication::processEvents();
        notepad.editor()->viewport()->repaint();
    }
}
BENCHMARK(BM_OpenLargeFile)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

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
