#include "MemoReminder.h"

// The memo is not built yet: start-up already calls this at its place.
void checkMemoReminder() {}
