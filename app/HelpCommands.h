#pragma once

#include "platform/Gui.h"

// The about box, the update window and the calculator.
void onAboutMenu();
void onUpdateMenu();
void onCalculatorMenu();

void onUpdateWindowCreated();
void showUpdatePage(const platform::WebPage &page);

platform::WindowBindings updateWindowBindings();
