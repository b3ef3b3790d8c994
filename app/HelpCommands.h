#pragma once

// The about box, the update window and the calculator.
void onAboutMenu();
void onUpdateMenu();
void onCalculatorMenu();
