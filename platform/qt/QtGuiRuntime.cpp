#include "QtGuiRuntime.h"

#include "QtFormDialog.h"
#include "QtMainWindow.h"
#include "QtText.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <stdexcept>
#include <utility>

namespace qtgui {

GuiRuntime::GuiRuntime() = default;
GuiRuntime::~GuiRuntime() = default;

int trayEventKind(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return platform::kTrayShowWindow;
    case QSystemTrayIcon::Context: return platform::kTrayPopUpMenu;
    // The first click of a double click is a trigger already: showing the
    // window for the double click too would fade it in a second time.
    default: return 0;
    }
}

namespace {

QScreen *screen() { return QGuiApplication::primaryScreen(); }

// Qt sizes a message box by its text and leaves too little room for the
// window manager's icon and buttons beside a title: a short text under a
// Chinese title would show the title cut off.
void widenForTitle(QMessageBox &box)
{
    constexpr int kTitleBarControlsWidth = 100;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarControlsWidth;
        grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
    }
}

} // namespace

void GuiRuntime::registerExitRoutine(platform::Handler routine) { exitRoutines_.push_back(std::move(routine)); }

void GuiRuntime::loadStartWindow(platform::WindowId, const platform::WindowBindings &bindings)
{
    mainBindings_ = bindings;
    mainWindow_ = std::make_unique<MainWindow>();
    mainWindow_->bind(bindings);
    if (bindings.created)
        bindings.created();
    mainWindow_->show();
}

void GuiRuntime::runMessageLoop() { QApplication::exec(); }

void GuiRuntime::exitProgram(int code)
{
    mainWindow_.reset();
    for (const platform::Handler &routine : std::exchange(exitRoutines_, {}))
        routine();
    exitCode_ = code;
}

platform::MainWindowView &GuiRuntime::mainWindow() { return *mainWindow_; }

void GuiRuntime::loadWindow(platform::WindowId window, const platform::WindowBindings &bindings)
{
    std::unique_ptr<FormDialog> dialog = makeFormDialog(window, mainWindow_.get());
    if (!dialog)
        return;
    openWindows_[window] = dialog.get();
    dialog->bind(bindings);
    if (bindings.created)
        bindings.created();
    dialog->exec();
    openWindows_.erase(window);
}

FormDialog *GuiRuntime::openWindow(platform::WindowId window) const
{
    auto open = openWindows_.find(window);
    return open == openWindows_.end() ? nullptr : open->second;
}

platform::FormWindow &GuiRuntime::formWindow(platform::WindowId window)
{
    FormDialog *dialog = openWindow(window);
    if (!dialog)
        throw std::logic_error("the window is not open");
    return *dialog;
}

void GuiRuntime::destroyWindow(platform::WindowId window)
{
    if (window != platform::WindowId::Main) {
        if (FormDialog *dialog = openWindow(window))
            dialog->done(QDialog::Rejected);
        return;
    }
    if (!mainWindow_)
        return;
    // What is left of a fade would only show the window again.
    mainWindow_->stopFade();
    if (mainBindings_.destroyed)
        mainBindings_.destroyed();
    mainWindow_->hide();
    QApplication::quit();
}

// The icon comes and goes in turn with the main window's fade: a fade out
// sets it as the window hides.
void GuiRuntime::setTrayIcon(const ByteSet &icon, const Text &tip)
{
    if (mainWindow_)
        mainWindow_->afterFade([this, icon, tip] { showTrayIcon(icon, tip); });
    else
        showTrayIcon(icon, tip);
}

void GuiRuntime::showTrayIcon(const ByteSet &icon, const Text &tip)
{
    if (icon.empty()) {
        trayIcon_.reset();
        return;
    }
    if (!trayIcon_) {
        trayIcon_ = std::make_unique<QSystemTrayIcon>();
        QObject::connect(trayIcon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason why) {
            const int kind = trayEventKind(why);
            if (kind != 0 && mainBindings_.trayEvent)
                mainBindings_.trayEvent(kind);
        });
    }
    QPixmap picture;
    picture.loadFromData(reinterpret_cast<const uchar *>(icon.data()), static_cast<uint>(icon.size()), "ICO");
    trayIcon_->setIcon(QIcon(picture));
    trayIcon_->setToolTip(toQString(tip));
    trayIcon_->show();
}

ByteSet GuiRuntime::programIcon() const
{
    QFile icon(QStringLiteral(":/icons/voicenote.ico"));
    if (!icon.open(QIODevice::ReadOnly))
        return {};
    return icon.readAll().toStdString();
}

int GuiRuntime::screenWidth() const { return screen() ? screen()->geometry().width() : 0; }
int GuiRuntime::screenHeight() const { return screen() ? screen()->geometry().height() : 0; }
int GuiRuntime::mouseX() const { return QCursor::pos().x(); }
int GuiRuntime::mouseY() const { return QCursor::pos().y(); }

platform::MessageAnswer GuiRuntime::messageBox(const Text &text, platform::MessageButtons buttons, const Text &title)
{
    // A box without a title of its own shows the program's name.
    QMessageBox box(QMessageBox::NoIcon, title.empty() ? QGuiApplication::applicationDisplayName() : toQString(title),
                    toQString(text),
                    buttons == platform::MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    mainWindow_.get());
    widenForTitle(box);
    int answer = box.exec();
    if (buttons == platform::MessageButtons::Ok)
        return platform::MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
}

// A menu asked for while the window fades opens once the fade is over: a
// menu that opened first would close as its window went.
void GuiRuntime::popUpMenu(platform::MenuId menu, std::optional<int> x, std::optional<int> y)
{
    QPoint where = x && y ? QPoint(*x, *y) : QCursor::pos();
    if (QMenu *popUp = mainWindow_ ? mainWindow_->popUpMenu(menu) : nullptr)
        mainWindow_->afterFade([popUp, where] { popUp->popup(where); });
}

} // namespace qtgui
