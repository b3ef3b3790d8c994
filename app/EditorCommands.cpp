#include "EditorCommands.h"

// The editor commands come next; start-up already calls this at its place.
void showTimeAndDate() {}
