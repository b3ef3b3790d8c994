#pragma once

#include "QtFormDialog.h"
#include "QtGuiRuntime.h"

#include <QTimer>

#include <functional>

// What the user does in the side window that the next load opens, since the
// load returns only once the window is gone: the script runs on the open
// window, which is then closed as its user would close it, unless the script
// closed it already.
inline void whileOpen(qtgui::GuiRuntime &gui, platform::WindowId window,
                      std::function<void(qtgui::FormDialog &)> script)
{
    QTimer::singleShot(0, [&gui, window, script = std::move(script)] {
        qtgui::FormDialog *open = gui.openWindow(window);
        if (!open)
            return;
        script(*open);
        gui.destroyWindow(window);
    });
}
