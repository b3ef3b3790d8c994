#pragma once

// Closing the main window fades it into the tray; the tray brings it back
// or ends the program. The layout follows maximising and restoring.
bool onMainWindowCanClose();
void onTrayEvent(int kind);
void onTrayOpenNotepadMenu();
void onTrayCloseMenu();
void onMainWindowDestroyed();
void layoutMainWindow();
