#pragma once

#include "platform/Gui.h"

#include <QPoint>
#include <QWidget>

namespace qtgui {

// uic keeps only a form's size; every window of the program has the top left
// corner of its frame here.
inline constexpr QPoint kFormPosition{50, 50};

// A window's position state as the handlers tell them apart.
inline platform::WindowState windowStateOf(const QWidget &window)
{
    if (window.isMinimized())
        return platform::WindowState::Minimised;
    if (window.isFullScreen())
        return platform::WindowState::Other;
    if (window.isMaximized())
        return platform::WindowState::Maximised;
    return platform::WindowState::Normal;
}

} // namespace qtgui
