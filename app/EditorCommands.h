#pragma once

// The edit menu, the settings menu and the editor's own events.
void onUndoMenu();
void onCutMenu();
void onCopyMenu();
void onPasteMenu();
void onDeleteMenu();
void onClearMenu();
void onSelectAllMenu();
void showTimeAndDate();
void onFontMenu();
void onBackgroundColourMenu();

void onEditorTextChanged();
void onEditorSelectionChanged();
bool onEditorKeyReleased(int keyCode, int keyState);
void onEditorRightClick(int button, int x, int y);
