#pragma once

#include "platform/Gui.h"

#include <QObject>

#include <map>
#include <string>
#include <vector>

class QWidget;

namespace qtgui {

// Connects a form's buttons, menu items and controls to the handlers that
// window bindings name: a button or control by its name in the form, a menu
// item by its caption. A name that matches nothing in the form would leave a
// command dead without a sign, so it is a fault that ends the program in
// every build, with the names the form lacks on standard error.
class FormBinder : public QObject {
public:
    // Lives as a child of the form.
    FormBinder(QWidget &form, std::string formName);

    void bind(const platform::WindowBindings &bindings);

    // The captions and control names of the bindings that the form lacks.
    static std::vector<std::string> unmatchedNames(const QWidget &form, const platform::WindowBindings &bindings);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &form_;
    std::string formName_;
    std::map<QObject *, std::function<void(int, int)>> keyHandlers_;
    std::map<QObject *, platform::Handler> rightClickHandlers_;
};

} // namespace qtgui
