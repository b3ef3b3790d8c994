/*
 * Ties a form's menu items, buttons and controls to the handlers in window bindings. bind first
 * checks every name and ends the program if any is missing, then connects menu and button signals.
 * It also installs itself as an event filter on the controls that take key presses or right
 * clicks. The filter keeps a handler map for each of the two and runs the handler for the watched
 * object, never consuming the event.
 */
#include "QtFormBinder.h"

#include "QtFormControl.h"
#include "QtText.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <cstdio>

namespace qtgui {
namespace {

// Key codes as the program's handlers expect them: Enter is 13.
int keyCodeOf(int qtKey)
{
    // Return and Enter both become platform::kEnterKey, and every other key keeps its Qt code.
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return platform::kEnterKey;
    return qtKey;
}

QAction *menuItem(const QWidget &form, const Text &caption)
{
    const QString wanted = toQString(caption);
    // The search covers every descendant action and needs the caption to match exactly. The first
    // match wins.
    for (QAction *action : form.findChildren<QAction *>()) {
        if (action->text() == wanted)
            return action;
    }
    return nullptr;
}

QWidget *control(const QWidget &form, const std::string &name)
{
    // Any widget with that object name matches, whatever its class.
    return form.findChild<QWidget *>(QString::fromStdString(name));
}

QPushButton *button(const QWidget &form, const std::string &name)
{
    // The named widget must be a QPushButton or a subclass of it, or the result is null.
    return static_cast<QPushButton *>(findControl(form, name, {platform::ControlKind::Button}));
}

void reportUnmatched(const std::string &formName, const std::vector<std::string> &names)
{
    // With nothing missing this returns. Otherwise each name goes to standard error before qFatal
    // ends the program.
    if (names.empty())
        return;
    for (const std::string &name : names)
        std::fprintf(stderr, "voicenote: the form %s has no \"%s\" to bind a handler to\n", formName.c_str(),
                     name.c_str());
    qFatal("voicenote: the form %s lacks names the program binds", formName.c_str());
}

} // namespace

FormBinder::FormBinder(QWidget &form, std::string formName)
    : QObject(&form),
      form_(form),
      formName_(std::move(formName))
{}

std::vector<std::string> FormBinder::unmatchedNames(const QWidget &form, const platform::WindowBindings &bindings)
{
    std::vector<std::string> unmatched;
    // Menu captions are converted from GBK to UTF-8 so they print readably. The control names are
    // already std::string.
    for (const auto &[caption, handler] : bindings.menuItems) {
        if (!menuItem(form, caption))
            unmatched.push_back(gbk::toUtf8(caption));
    }
    for (const auto &[name, handler] : bindings.buttonClicks) {
        if (!button(form, name))
            unmatched.push_back(name);
    }
    for (const auto &[name, handler] : bindings.keyPresses) {
        if (!control(form, name))
            unmatched.push_back(name);
    }
    for (const auto &[name, handler] : bindings.rightClicks) {
        if (!control(form, name))
            unmatched.push_back(name);
    }
    return unmatched;
}

void FormBinder::bind(const platform::WindowBindings &bindings)
{
    // This runs before any connection is made, so a form with a missing name is never left half
    // bound.
    reportUnmatched(formName_, unmatchedNames(form_, bindings));
    for (const auto &[caption, handler] : bindings.menuItems) {
        if (QAction *action = menuItem(form_, caption))
            connect(action, &QAction::triggered, this, [run = handler] { run(); });
    }
    for (const auto &[name, handler] : bindings.buttonClicks) {
        if (QPushButton *pushButton = button(form_, name))
            connect(pushButton, &QPushButton::clicked, this, [run = handler] { run(); });
    }
    for (const auto &[name, handler] : bindings.keyPresses) {
        QWidget *target = control(form_, name);
        if (!target)
            continue;
        // Keys typed into an editable combo box reach its line edit.
        if (auto *box = qobject_cast<QComboBox *>(target); box && box->lineEdit())
            target = box->lineEdit();
        target->installEventFilter(this);
        // A second binding for the same widget replaces the first handler.
        keyHandlers_[target] = handler;
    }
    for (const auto &[name, handler] : bindings.rightClicks) {
        QWidget *target = control(form_, name);
        if (!target)
            continue;
        // Mouse presses on a list or an editor reach its viewport.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
            target = area->viewport();
        target->installEventFilter(this);
        rightClickHandlers_[target] = handler;
    }
}

bool FormBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto handler = keyHandlers_.find(watched); handler != keyHandlers_.end()) {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            // The handler is copied before it runs. If it closes the window and destroys this
            // binder and its map, the call still has its own handler.
            auto run = handler->second; // the handler may close the window
            run(keyCodeOf(keyEvent->key()), static_cast<int>(keyEvent->modifiers()));
        }
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        if (auto handler = rightClickHandlers_.find(watched); handler != rightClickHandlers_.end()) {
            // The control handles the press first (a list selects the row
            // under the mouse); the handler sees the result.
            QMetaObject::invokeMethod(
                this, [run = handler->second] { run(); }, Qt::QueuedConnection);
        }
    }
    // QObject::eventFilter returns false here, so the control still receives the key or the mouse
    // press.
    return QObject::eventFilter(watched, event);
}

} // namespace qtgui
