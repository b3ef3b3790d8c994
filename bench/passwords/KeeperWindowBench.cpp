// The password keeper window over 10,000 entries, as the user meets it: the
// whole program, started as main() starts it (its main window, its skin, the
// real table file and cipher, the real worker thread; offscreen unless a
// platform is named), the keeper opened from the main window's "密码保管".
// The table is made by another process, so that the first opening finds
// the libraries as cold as a user's first opening does.
//
// Usage: keeper_window_bench [FOLDER]
//
// Loading: from the menu item to the first row painted and to the whole list
// painted, and the longest the GUI thread's event loop went without a turn
// meanwhile. Changes: from the click to the message that confirms them, for
// adds, modifications and deletions at 10,000 entries.

#include "app/MainWindow.h"
#include "composition/RealPlatform.h"
#include "passwords/EntryTable.h"
#include "platform/GbkCodec.h"
#include "platform/cipher/OpenSslCipherService.h"
#include "platform/qt/QtApplicationSetup.h"
#include "platform/settings/ProgramConfiguration.h"
#include "platform/table/SqlCipherTable.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 10000;
constexpr int kOpenings = 5;
constexpr int kChanges = 10;

using Clock = QElapsedTimer;

std::filesystem::path makeFolder(const std::filesystem::path &base)
{
    std::string pattern = (base / "voicenote-keeper-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

Text numbered(const char *format, int number)
{
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Made in memory, where 50,000 commits cost little, then copied to the disk,
// where the changes are measured as the user's file would take them.
void makeTable(const std::filesystem::path &file, const Text &password, const Text &entryKey)
{
    const platform::OpenSslCipherService cipher;
    const std::filesystem::path scratch =
        makeFolder(std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                             : std::filesystem::temp_directory_path());
    const std::filesystem::path made = scratch / "entries.edb";
    const Text madePath = gbk::fromUtf8(made.string());
    if (platform::SqlCipherTable::createTableFile(madePath, password, passwords::entryFieldNames())
        != platform::TableCreation::Created)
        throw std::runtime_error("cannot make the table file");
    {
        platform::SqlCipherTable engine;
        passwords::EntryTable entries{engine, passwords::EntryCipher(cipher, entryKey)};
        auto unit = entries.beginUnit();
        unit.open(madePath, password);
        for (int i = 0; i < kEntries; ++i)
            unit.append({numbered("account-%05d", i), numbered("password-%05d", i),
                         numbered("http://example.org/%05d", i), i % 2 ? "RC4" : "DES"});
    }
    std::filesystem::copy_file(made, file);
    std::filesystem::remove_all(scratch);
}

// In a process of its own, which leaves nothing loaded or derived behind.
void makeTableElsewhere(const std::filesystem::path &file, const Text &password, const Text &entryKey)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int status = 0;
        try {
            makeTable(file, password, entryKey);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "%s\n", error.what());
            status = 1;
        }
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot make the table file");
}

// The program's configuration with no settings file, so that the table's
// password and key are the defaults, and the bench's folder as the run
// directory, where the table lies.
class BenchConfiguration : public platform::ProgramConfiguration {
public:
    explicit BenchConfiguration(const std::filesystem::path &folder)
        : platform::ProgramConfiguration(std::filesystem::path()),
          folder_(gbk::fromUtf8(folder.string()))
    {}
    Text runDirectory() override { return folder_; }

private:
    Text folder_;
};

QAction *keeperMenuItem()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        for (QAction *action : widget->findChildren<QAction *>()) {
            if (action->text() == QStringLiteral("密码保管"))
                return action;
        }
    }
    throw std::runtime_error("the main window has no \"密码保管\"");
}

QWidget *openWindow(const char *formName)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(formName) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

template <typename Widget>
Widget *control(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QString::fromLatin1(name));
}

struct Summary {
    double median = 0;
    double worst = 0;
};

Summary summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

// Records when each message box shows and answers it, as a user who has read
// it would; another timer does the same for the modify window.
class User : public QObject {
public:
    User()
    {
        qApp->installEventFilter(this);
        messages_.setInterval(1);
        connect(&messages_, &QTimer::timeout, this, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Yes);
        });
        messages_.start();
    }

    qint64 lastMessageShownAt() const { return messageShownAt_; }
    std::function<void(QWidget *)> onEditWindow;

    void watchForEditWindow()
    {
        QTimer::singleShot(1, this, [this] {
            QWidget *edit = openWindow("EditEntryWindow");
            if (!edit || QApplication::activeModalWidget() != edit) {
                watchForEditWindow();
                return;
            }
            onEditWindow(edit);
        });
    }

    Clock clock;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
            messageShownAt_ = clock.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    QTimer messages_;
    qint64 messageShownAt_ = 0;
};

struct Loading {
    double firstRowMs = 0;
    double wholeListMs = 0;
    double longestStallMs = 0;
};

// Tells when the list's viewport is painted.
class PaintWatch : public QObject {
public:
    std::function<void()> painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted();
        return false;
    }
};

// One opening: watches the list's paints and the event loop's turns until
// the whole list has been painted, then closes the window.
Loading openAndLoad(User &user)
{
    Loading loading;
    qint64 start = 0;
    qint64 lastTurn = 0;
    qint64 longestStall = 0;
    bool whole = false;
    PaintWatch watch;
    watch.painted = [&] {
        const int rows = control<QTreeWidget>(openWindow("PasswordKeeperWindow"), "entryList")->topLevelItemCount();
        const double sinceStart = (user.clock.nsecsElapsed() - start) / 1e6;
        if (rows > 0 && loading.firstRowMs == 0)
            loading.firstRowMs = sinceStart;
        if (rows == kEntries && !whole) {
            loading.wholeListMs = sinceStart;
            whole = true;
        }
    };
    // A turn of the event loop every millisecond it is free.
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        // From the window's own event loop on: before it, the GUI thread
        // makes the window and the worker does not yet run.
        const qint64 now = user.clock.nsecsElapsed();
        if (lastTurn != 0)
            longestStall = std::max(longestStall, now - lastTurn);
        lastTurn = now;
        QWidget *window = openWindow("PasswordKeeperWindow");
        if (!window)
            return;
        QWidget *viewport = control<QTreeWidget>(window, "entryList")->viewport();
        if (!viewport->property("watched").toBool()) {
            viewport->installEventFilter(&watch);
            viewport->setProperty("watched", true);
        }
        if (whole)
            static_cast<QDialog *>(window)->done(0);
    });
    QAction *const keeperItem = keeperMenuItem();
    turns.start();
    start = user.clock.nsecsElapsed();
    keeperItem->trigger();
    loading.longestStallMs = longestStall / 1e6;
    return loading;
}

struct Changes {
    std::vector<double> adds, modifications, deletions;
};

// One opening: the whole list first, then the changes, each timed from its
// click to the message that confirms it.
Changes change(User &user)
{
    Changes changes;
    QTimer::singleShot(0, [&] {
        QWidget *window = openWindow("PasswordKeeperWindow");
        auto *list = control<QTreeWidget>(window, "entryList");
        auto *addButton = control<QPushButton>(window, "addButton");
        addButton->click(); // shows the entry row
        // The list is whole before any change is timed.
        while (list->topLevelItemCount() < kEntries)
            QApplication::processEvents();
        auto sinceClick = [&](qint64 clickedAt) { return (user.lastMessageShownAt() - clickedAt) / 1e6; };

        for (int i = 0; i < kChanges; ++i) {
            control<QLineEdit>(window, "accountBox")->setText(QString("added-%1").arg(i));
            control<QLineEdit>(window, "passwordBox")->setText("pw");
            control<QLineEdit>(window, "purposeBox")->setText("www.example.org");
            control<QComboBox>(window, "methodBox")->setCurrentIndex(i % 2);
            const qint64 clickedAt = user.clock.nsecsElapsed();
            addButton->click();
            changes.adds.push_back(sinceClick(clickedAt));
        }
        for (int i = 0; i < kChanges; ++i) {
            // Near the end of the table: the search passes almost every record.
            list->clearSelection();
            list->topLevelItem(kEntries - 1 - i)->setSelected(true);
            qint64 clickedAt = 0;
            user.onEditWindow = [&](QWidget *edit) {
                control<QLineEdit>(edit, "passwordBox")->setText(QString("changed-%1").arg(i));
                clickedAt = user.clock.nsecsElapsed();
                control<QPushButton>(edit, "modifyButton")->click();
            };
            user.watchForEditWindow();
            control<QPushButton>(window, "modifyButton")->click();
            changes.modifications.push_back(sinceClick(clickedAt));
        }
        for (int i = 0; i < kChanges; ++i) {
            list->clearSelection();
            list->topLevelItem(list->topLevelItemCount() - 1 - kChanges)->setSelected(true);
            const qint64 clickedAt = user.clock.nsecsElapsed();
            control<QPushButton>(window, "deleteButton")->click();
            changes.deletions.push_back(sinceClick(clickedAt));
        }
        static_cast<QDialog *>(window)->done(0);
    });
    keeperMenuItem()->trigger();
    return changes;
}

void report(const char *what, const Summary &summary, double goal)
{
    std::printf("%-34s median %8.1f ms   worst %8.1f ms   goal < %5.0f ms  %s\n", what, summary.median, summary.worst,
                goal, summary.worst < goal ? "met" : "MISSED");
}

void measure(User &user)
{
    std::vector<double> firstRows, wholeLists, stalls;
    for (int i = 0; i < kOpenings; ++i) {
        const Loading loading = openAndLoad(user);
        firstRows.push_back(loading.firstRowMs);
        wholeLists.push_back(loading.wholeListMs);
        stalls.push_back(loading.longestStallMs);
    }
    const Changes changes = change(user);

    std::printf("password keeper over %d entries, %d openings, %d changes of each kind:\n", kEntries, kOpenings,
                kChanges);
    // The first opening of a run derives the file's key from its password,
    // slow by design; later ones find the file open.
    std::printf("first opening of the run: menu item to first row painted %.1f ms\n", firstRows.front());
    report("menu item to first row painted", summarise(firstRows), 50);
    report("menu item to whole list painted", summarise(wholeLists), 1000);
    report("longest event loop stall loading", summarise(stalls), 30);
    report("add: click to confirmation", summarise(changes.adds), 50);
    report("modify: click to confirmation", summarise(changes.modifications), 50);
    report("delete: click to confirmation", summarise(changes.deletions), 50);
}

} // namespace

int main(int argc, char *argv[])
{
    // The table lives where the first argument says, the temporary folder
    // otherwise: /dev/shm, say, to tell the program's own cost from the
    // disk's.
    const std::filesystem::path folder =
        makeFolder(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path());
    const std::filesystem::path file = folder / "配置库.edb";
    const Text password = platform::defaultSettingText(platform::kTablePasswordSetting);
    const Text entryKey = platform::defaultSettingText(platform::kEntryKeySetting);
    std::printf("the table lives in %s\n", folder.parent_path().c_str());
    std::printf("making a table of %d entries...\n", kEntries);
    makeTableElsewhere(file, password, entryKey);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    qtgui::nameApplication();
    qtgui::installChineseTranslations();
    RealPlatform platform;
    BenchConfiguration configuration(folder);
    platform::Services services = platform::services();
    services.configuration = &configuration;
    platform::installServices(services);
    QTimer::singleShot(0, [&folder] {
        User user;
        user.clock.start();
        measure(user);
        std::filesystem::remove_all(folder);
        std::fflush(stdout);
        std::_Exit(0);
    });
    programEntry();
    return 0;
}
