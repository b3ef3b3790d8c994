/*
 * Menu handlers that open the find, replace and go-to-line windows, and the bindings that tie each
 * window's controls to these handlers.
 */
#pragma once

#include "platform/Gui.h"

// The find, replace and go-to-line windows.
void onFindMenu();
void onFindNextMenu();
void onReplaceMenu();
void onGoToMenu();

void onFindKeyPressed(int keyCode, int keyState);
void onReplaceButton();
void onReplaceCancel();
void onGoToWindowCreated();
void onGoToKeyPressed(int keyCode, int keyState);
void onGoToButton();

platform::WindowBindings findWindowBindings();
platform::WindowBindings replaceWindowBindings();
platform::WindowBindings goToLineWindowBindings();
