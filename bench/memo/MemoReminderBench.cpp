// What the memo reminder adds to start-up: the check reads the memo file
// in the run directory, as the program does, with no file and with a memo
// of 1 MB dated today, and writes the announcement into the real status bar.
#include "memo/MemoFile.h"
#include "memo/MemoReminder.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/qt/QtGuiRuntime.h"
#include "platform/qt/QtMainWindow.h"
#include "platform/qt/QtSystemServices.h"
#include "platform/settings/IniFileService.h"
#include "platform/settings/ProgramConfiguration.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

namespace {

Text memoText(size_t bytes)
{
    const Text line = gbkText("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。\n");
    Text text;
    while (text.size() < bytes)
        text += line;
    return text;
}

struct Notepad {
    qtgui::GuiRuntime gui;
    qtgui::SystemServices system;
    platform::IniFileService ini{system};
    // The program's run directory, the bench's own folder.
    platform::ProgramConfiguration configuration{std::filesystem::path()};

    Notepad()
    {
        platform::installServices({.gui = &gui, .system = &system, .ini = &ini, .configuration = &configuration});
        gui.loadStartWindow(platform::WindowId::Main, platform::WindowBindings());
        if (!QTest::qWaitForWindowExposed(gui.mainWindowWidget()))
            throw std::runtime_error("the main window was never shown");
    }
    ~Notepad() { platform::installServices({}); }
};

// The bench's own run directory holds the memo file while it runs.
class MemoFile {
public:
    explicit MemoFile(size_t memoBytes) : path_(gbk::toUtf8(memoIniPath()))
    {
        std::filesystem::remove(path_);
        if (memoBytes == 0)
            return;
        qtgui::SystemServices system;
        platform::IniFileService ini(system);
        const Text today = platform::toText(platform::dateOf(system.now()));
        if (!ini.writeIniValues(memoIniPath(), gbkText(kMemoSection),
                                {{gbkText(kMemoTextKey), memoText(memoBytes)}, {gbkText(kReminderDateKey), today}}))
            throw std::runtime_error("cannot write the memo file");
    }
    ~MemoFile() { std::filesystem::remove(path_); }
    std::uintmax_t size() const { return std::filesystem::exists(path_) ? std::filesystem::file_size(path_) : 0; }

private:
    std::filesystem::path path_;
};

void BM_MemoReminderCheck(benchmark::State &state)
{
    Notepad notepad;
    const MemoFile file(static_cast<size_t>(state.range(0)));
    platform::StatusBar &statusBar = notepad.gui.mainWindow().statusBar();
    for (auto _ : state) {
        statusBar.setPartText(2, Text());
        checkMemoReminder();
    }
    if (file.size() > 0 && statusBar.partText(2).empty())
        state.SkipWithError("the memo dated today was not announced");
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_MemoReminderCheck)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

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
