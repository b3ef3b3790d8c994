#pragma once

namespace qtgui {

// Gives the application the program's name: message boxes without a title
// of their own show it, and so do the desktop's task bar and window lists.
void nameApplication();

} // namespace qtgui
