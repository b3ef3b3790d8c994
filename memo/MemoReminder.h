#pragma once

// Announces in the main window's status bar a memo that is due today.
void checkMemoReminder();
