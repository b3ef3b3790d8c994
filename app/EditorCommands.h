#pragma once

// Writes the current time and date into the status bar.
void showTimeAndDate();
