// Time from a click on "阅 读" to the first audio buffer, the way a user
// meets it: the text sits in the real editor widget (offscreen) and the
// program's own handler reads it. Against it, in the same run and on the
// same text, espeak-ng's command line from its start to its first audio
// bytes; the ratio is what the speech start is judged by. The two are
// measured in turns, so that a machine that gets busier slows both.
#include "EspeakSpeechService.h"
#include "EspeakSynthesizer.h"
#include "PcmStream.h"
#include "StreamCatcher.h"
#include "app/Globals.h"
#include "app/SpeechReader.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/qt/QtGuiRuntime.h"
#include "platform/qt/QtMainWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kRounds = 15;
// espeak-ng's command line writes a WAV header before its first samples.
constexpr std::size_t kWavHeaderBytes = 44;

Text chineseTextOfSize(std::size_t bytes)
{
    const Text line = gbkText("今天天气很好，我们一起去公园散步，看看湖边的柳树。\r\n");
    Text text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    text.resize(bytes - bytes % 2);
    return text;
}

class Notepad {
public:
    Notepad()
        : speech_([this] {
              auto output = std::make_unique<StreamCatcher>();
              catcher_ = output.get();
              return output;
          })
    {
        platform::installServices({&gui_, &speech_});
        createTtsEngine();
        platform::WindowBindings bindings;
        bindings.created = loadVoiceList;
        bindings.buttonClicks = {{"readButton", onReadButton}};
        gui_.loadStartWindow(platform::WindowId::Main, bindings);
        if (!QTest::qWaitForWindowExposed(gui_.mainWindowWidget()))
            throw std::runtime_error("the main window was never shown");
        readButton_ = gui_.mainWindowWidget()->findChild<QPushButton *>("readButton");
        if (readButton_ == nullptr)
            throw std::runtime_error("no read button");
    }

    ~Notepad()
    {
        speech_.disposeTtsEngine(*ttsEngine);
        ttsEngine.reset();
        platform::installServices({});
    }

    bool canSpeak() { return speech_.isSpeechReady(*ttsEngine) == 1; }
    Text voiceName() { return gui_.mainWindow().voiceBox().itemText(gui_.mainWindow().voiceBox().currentIndex()); }

    void setText(const Text &text)
    {
        gui_.mainWindow().editor().setText(text);
        QApplication::processEvents();
    }
    Text text() { return gui_.mainWindow().editor().text(); }

    std::optional<Milliseconds> clickToFirstAudio()
    {
        catcher_->latest.reset();
        const Clock::time_point clicked = Clock::now();
        QTest::mouseClick(readButton_, Qt::LeftButton);
        char firstByte;
        if (!catcher_->latest || catcher_->latest->read(&firstByte, 1) != 1)
            return std::nullopt;
        return Clock::now() - clicked;
    }

private:
    qtgui::GuiRuntime gui_;
    StreamCatcher *catcher_ = nullptr;
    platform::EspeakSpeechService speech_;
    QPushButton *readButton_ = nullptr;
};

// espeak-ng's command line reading a UTF-8 file to standard output, from
// its start to its first audio bytes; it is killed once they came.
class EspeakCommandLine {
public:
    EspeakCommandLine(std::string voice, int wordsPerMinute, std::string file)
        : arguments_{"espeak-ng", "-v", std::move(voice), "-s", std::to_string(wordsPerMinute),
                     "--stdout",  "-f", std::move(file)}
    {}

    std::optional<Milliseconds> startToFirstAudio() const
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<char *> argv;
        for (const std::string &argument : arguments_)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);

        pid_t child = 0;
        const Clock::time_point started = Clock::now();
        const bool spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        close(pipeEnds[1]);
        posix_spawn_file_actions_destroy(&actions);
        std::optional<Milliseconds> elapsed;
        if (spawned) {
            std::size_t received = 0;
            char buffer[4096];
            while (received <= kWavHeaderBytes) {
                const ssize_t size = read(pipeEnds[0], buffer, sizeof buffer);
                if (size <= 0)
                    break;
                received += std::size_t(size);
            }
            if (received > kWavHeaderBytes)
                elapsed = Clock::now() - started;
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        close(pipeEnds[0]);
        return elapsed;
    }

private:
    std::vector<std::string> arguments_;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The synthesis of the last click fills its stream for a moment after the
// first audio; the command line should not share the machine with it.
void settle() { QTest::qWait(300); }

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    Notepad notepad;
    if (!notepad.canSpeak()) {
        std::fprintf(stderr, "espeak-ng is not ready or has no usable voice\n");
        return 1;
    }
    const std::string file = folder.filePath("text.txt").toStdString();
    // The voice and rate that the handler gives the engine.
    const EspeakCommandLine commandLine(gbk::toUtf8(notepad.voiceName()), platform::espeakWordsPerMinute(-2), file);

    std::printf("%-8s %28s %26s %8s\n", "text", "click to first audio (ms)", "espeak-ng to audio (ms)", "ratio");
    bool failed = false;
    for (const auto &[label, bytes] : {std::pair{"1 KB", 1 << 10}, {"1 MB", 1 << 20}, {"10 MB", 10 << 20}}) {
        notepad.setText(chineseTextOfSize(std::size_t(bytes)));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << gbk::toUtf8(notepad.text());
        std::vector<double> clicks, commandLines;
        for (int round = 0; round < kRounds; ++round) {
            const std::optional<Milliseconds> click = notepad.clickToFirstAudio();
            settle();
            const std::optional<Milliseconds> cli = commandLine.startToFirstAudio();
            if (!click || !cli) {
                std::fprintf(stderr, "%s: %s gave no audio\n", label, click ? "espeak-ng" : "the click");
                failed = true;
                break;
            }
            clicks.push_back(click->count());
            commandLines.push_back(cli->count());
        }
        if (clicks.empty())
            continue;
        const double ours = median(clicks), theirs = median(commandLines);
        std::printf("%-8s %28.1f %26.1f %8.2f\n", label, ours, theirs, ours / theirs);
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
