#pragma once

#include "platform/Gui.h"

namespace passwords {

// The keeper's "修改" and the modify window it opens on the selected entry.
void beginEditEntry();
void fillEditEntryWindow();
void saveEditedEntry();
void onEditEntryCancel();

platform::WindowBindings editEntryWindowBindings();

} // namespace passwords
