#include "QtSystemServices.h"

#include "QtLongWork.h"
#include "QtText.h"
#include "platform/GbkCodec.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SaveFile.h"
#include "platform/files/UserFolders.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// The carried files are compiled into a static library of their own.
static void registerCarriedResources() { Q_INIT_RESOURCE(carried); }

namespace qtgui {

// A large file on a slow disk shows its progress like the editor's own long
// work, and the windows repaint meanwhile.
std::optional<ByteSet> SystemServices::readFile(const Text &path)
{
    LongWork work;
    return platform::readRegularFile(gbk::toUtf8(path), std::numeric_limits<size_t>::max(),
                                     [&work](size_t done, size_t total) { work.step(done, total); });
}

// A file whose size says it is longer is not read at all; one byte beyond
// the limit tells a longer one whose size said less, as under /proc.
std::optional<ByteSet> SystemServices::readFileUpTo(const Text &path, size_t maxBytes)
{
    const std::string name = gbk::toUtf8(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return ByteSet();
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(name, error) > maxBytes && !error)
        return std::nullopt;
    std::optional<ByteSet> contents =
        platform::readRegularFile(name, maxBytes == std::numeric_limits<size_t>::max() ? maxBytes : maxBytes + 1);
    if (contents && contents->size() > maxBytes)
        return std::nullopt;
    return contents;
}

// A save reads, writes and syncs what may be a large file: it runs aside,
// so that the windows keep painting under its progress through every step,
// the syncs included, which tell nothing while they last.
bool saveFileWhilePainting(const std::filesystem::path &path, const ByteSet &bytes,
                           const platform::InPlaceObserver &observer)
{
    LongWork work;
    bool saved = false;
    work.runAside([&](const LongWork::Progress &progress) {
        saved = platform::saveFile(path, bytes, observer, [&progress](size_t done, size_t total) {
            progress(static_cast<qint64>(done), static_cast<qint64>(total));
        });
    });
    return saved;
}

bool SystemServices::writeFile(const Text &path, const ByteSet &bytes)
{
    return saveFileWhilePainting(gbk::toUtf8(path), bytes);
}

// As for reading: a regular file once links are followed. A symbolic link
// is there too, whatever it names, even nothing: a file written at its path
// would go wherever the link points, and another user may have placed it.
bool SystemServices::fileExists(const Text &path)
{
    std::error_code error;
    const std::filesystem::path file = gbk::toUtf8(path);
    return std::filesystem::is_regular_file(file, error) || std::filesystem::is_symlink(file, error);
}

namespace {

// Makes each missing folder of the path for the user alone, whatever the
// umask: nobody else may put a library or a skin into the folders the
// program makes. A folder already there is left as it is, whoever made it.
void makeOwnFolder(const QString &path)
{
    const QStringList levels = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder;
    for (const QString &level : levels) {
        folder += QLatin1Char('/') + level;
        ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    }
}

} // namespace

// Both folders lie in the user's home, as the desktop's conventions place a
// user's own libraries and cached files.
Text SystemServices::specialFolder(int code)
{
    QString below;
    if (code == platform::kLibraryFolder)
        below = QStringLiteral(".local/lib/voicenote");
    else if (code == platform::kSkinFolder)
        below = QStringLiteral(".cache/voicenote/skins");
    else
        return {};
    const std::filesystem::path home = platform::userHome();
    if (home.empty())
        return {};
    const QString folder = QDir::cleanPath(QFile::decodeName(home.c_str()) + QLatin1Char('/') + below);
    makeOwnFolder(folder);
    return fromQString(folder + QLatin1Char('/'));
}

std::optional<ByteSet> SystemServices::programResource(const Text &name)
{
    static const bool registered = (registerCarriedResources(), true);
    (void)registered;
    QFile resource(QStringLiteral(":/carried/") + toQString(name));
    if (!resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = resource.readAll();
    return ByteSet(contents.constData(), static_cast<size_t>(contents.size()));
}

platform::DateTime SystemServices::now()
{
    const QDateTime current = QDateTime::currentDateTime();
    const QDate date = current.date();
    const QTime time = current.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

int SystemServices::randomNumber(int smallest, int largest)
{
    return static_cast<int>(
        QRandomGenerator::global()->bounded(static_cast<qint64>(smallest), static_cast<qint64>(largest) + 1));
}

bool SystemServices::runExternalProgram(const Text &name)
{
    // "calc" names the desktop's calculator, whichever one is installed.
    QStringList candidates = {toQString(name)};
    if (name == "calc")
        candidates = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
    for (const QString &candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate);
        if (!program.isEmpty())
            return QProcess::startDetached(program, {});
    }
    return false;
}

bool SystemServices::openWebAddress(const Text &address)
{
    const QUrl url(toQString(address));
    return url.isValid() && QDesktopServices::openUrl(url);
}

SystemServices::~SystemServices() { waitForThreads(); }

bool SystemServices::startThread(std::function<void()> routine)
{
    std::lock_guard lock(threadsMutex_);
    joinEndedThreads();
    auto routineEnded = std::make_shared<std::atomic<bool>>(false);
    try {
        threads_.push_back({std::thread([routine = std::move(routine), routineEnded]() mutable {
                                routine();
                                routine = nullptr;
                                *routineEnded = true;
                            }),
                            routineEnded});
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

void SystemServices::joinEndedThreads()
{
    std::erase_if(threads_, [](StartedThread &started) {
        if (!*started.routineEnded)
            return false;
        started.thread.join();
        return true;
    });
}

void SystemServices::waitForThreads()
{
    std::vector<StartedThread> started;
    {
        std::lock_guard lock(threadsMutex_);
        started.swap(threads_);
    }
    for (StartedThread &thread : started)
        thread.thread.join();
}

} // namespace qtgui
