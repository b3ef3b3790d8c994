#include "QtSystemServices.h"

#include "QtText.h"
#include "platform/GbkCodec.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SaveFile.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>
#include <system_error>
#include <thread>

namespace qtgui {

std::optional<ByteSet> SystemServices::readFile(const Text &path)
{
    return platform::readRegularFile(gbk::toUtf8(path));
}

bool SystemServices::writeFile(const Text &path, const ByteSet &bytes)
{
    return platform::saveFile(gbk::toUtf8(path), bytes);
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

bool SystemServices::startThread(std::function<void()> routine)
{
    try {
        std::thread(std::move(routine)).detach();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

} // namespace qtgui
