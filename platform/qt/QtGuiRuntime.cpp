#include "QtGuiRuntime.h"

#include "QtMainWindow.h"
#include "QtText.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <cstdlib>

namespace qtgui {

GuiRuntime::GuiRuntime() = default;
GuiRuntime::~GuiRuntime() = default;

void GuiRuntime::registerExitRoutine(platform::Handler routine)
{
    exitRoutines_.push_back(std::move(routine));
}

void GuiRuntime::loadStartWindow(platform::WindowId, const platform::WindowBindings &bindings)
{
    mainWindow_ = std::make_unique<MainWindow>();
    mainWindow_->bind(bindings);
    if (bindings.created)
        bindings.created();
    mainWindow_->show();
}

void GuiRuntime::runMessageLoop()
{
    QApplication::exec();
}

void GuiRuntime::exitProgram(int code)
{
    mainWindow_.reset();
    for (const platform::Handler &routine : exitRoutines_)
        routine();
    std::exit(code);
}

platform::MainWindowView &GuiRuntime::mainWindow() { return *mainWindow_; }

platform::MessageAnswer GuiRuntime::messageBox(const Text &text, platform::MessageButtons buttons)
{
    // Only the about box has a title of its own; the others show none.
    QMessageBox box(QMessageBox::NoIcon, QString(), toQString(text),
                    buttons == platform::MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                               : QMessageBox::Ok,
                    mainWindow_.get());
    int answer = box.exec();
    if (buttons == platform::MessageButtons::Ok)
        return platform::MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
}

void GuiRuntime::popUpMenu(platform::MenuId menu, std::optional<int> x, std::optional<int> y)
{
    QPoint where = x && y ? QPoint(*x, *y) : QCursor::pos();
    if (mainWindow_)
        mainWindow_->popUpMenu(menu)->popup(where);
}

} // namespace qtgui
