#pragma once

#include "platform/FormControls.h"

#include <initializer_list>
#include <string_view>

class QWidget;

namespace qtgui {

// A control of a form by its name, when it is one of those kinds; null when
// the form has no such control.
QWidget *findControl(const QWidget &form, std::string_view name, std::initializer_list<platform::ControlKind> kinds);

// The same for a control a handler asks for: a form without it is a fault
// of the program, which ends it there in every build, saying which control
// the form lacks, rather than go on with a command that does nothing.
QWidget &requireControl(const QWidget &form, std::string_view name, std::initializer_list<platform::ControlKind> kinds);

} // namespace qtgui
