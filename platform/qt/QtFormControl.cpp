/*
 * Finds a form's control by object name and accepts it only when its class is, or derives from,
 * the widget class of one of the requested kinds. requireControl wraps the lookup and ends the
 * program with the form and control name when nothing fits. The ControlKind to widget class table
 * in widgetClassOf is the one place that ties the program's kinds to the Qt classes used in forms.
 */
#include "QtFormControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

#include <cstdlib>
#include <string>

namespace qtgui {
namespace {

using platform::ControlKind;

// The widget class each kind of control has in the forms.
const QMetaObject &widgetClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return QPushButton::staticMetaObject;
    case ControlKind::EditBox: return QLineEdit::staticMetaObject;
    case ControlKind::TextBox: return QPlainTextEdit::staticMetaObject;
    case ControlKind::ComboBox: return QComboBox::staticMetaObject;
    case ControlKind::DateBox: return QDateEdit::staticMetaObject;
    case ControlKind::ListView: return QTreeWidget::staticMetaObject;
    case ControlKind::Link: return QLabel::staticMetaObject;
    case ControlKind::HtmlView: return QTextBrowser::staticMetaObject;
    }
    // For a value matched by no case, QWidget is returned, and every widget inherits it.
    return QWidget::staticMetaObject;
}

} // namespace

QWidget *findControl(const QWidget &form, std::string_view name, std::initializer_list<ControlKind> kinds)
{
    // The name is taken as UTF-8. findChild searches every descendant and returns the first widget
    // with that name.
    auto *control = form.findChild<QWidget *>(QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (!control)
        return nullptr;
    // The kinds are tried in order, so an empty list always gives null. A widget of the wrong
    // class gives null even when the name exists.
    for (ControlKind kind : kinds) {
        if (control->metaObject()->inherits(&widgetClassOf(kind)))
            return control;
    }
    return nullptr;
}

QWidget &requireControl(const QWidget &form, std::string_view name, std::initializer_list<ControlKind> kinds)
{
    if (QWidget *control = findControl(form, name, kinds))
        return *control;
    // The message names the form by its object name and the control by the name that was asked
    // for.
    qFatal("voicenote: the form %s has no control \"%s\" of the kind the program asks for",
           qPrintable(form.objectName()), std::string(name).c_str());
    std::abort();
}

} // namespace qtgui
