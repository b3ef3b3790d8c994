#pragma once

namespace qtgui {

// Gives the application the program's name: message boxes without a title
// of their own show it, and so do the desktop's task bar and window lists.
void nameApplication();

// Installs Qt's own Chinese texts (buttons of message boxes, the file, font
// and colour dialogs), whatever the user's locale. False when they are not
// installed: Qt's texts then stay English.
bool installChineseTranslations();

} // namespace qtgui
