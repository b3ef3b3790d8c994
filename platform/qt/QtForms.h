#pragma once

#include "platform/Gui.h"

#include <QPoint>
#include <QPushButton>
#include <QWidget>

namespace qtgui {

// uic keeps only a form's size; every window of the program opens here.
inline constexpr QPoint kFormPosition{50, 50};

// Connects each button the bindings name, found by its name in the form.
inline void bindButtonClicks(QWidget &form, const std::map<std::string, platform::Handler> &buttonClicks)
{
    for (const auto &[name, handler] : buttonClicks) {
        if (auto *button = form.findChild<QPushButton *>(QString::fromStdString(name)))
            QObject::connect(button, &QPushButton::clicked, &form, [run = handler] { run(); });
    }
}

} // namespace qtgui
