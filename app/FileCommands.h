#pragma once

// The file menu: plain text files in and out of the editor.
void onNewMenu();
void onOpenMenu();
void onSaveMenu();
void onSaveAsMenu();
