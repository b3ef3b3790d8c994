#pragma once

#include "platform/Gui.h"

namespace passwords {

// The password keeper window: its list of entries, loaded on a worker
// thread, and the way to open an entry's purpose as a web address.
void onPasswordKeeperMenu();
void openEntryTable();
void onEntryListRightClick();
void onOpenWebSideMenu();
void onPasswordKeeperCancel();

platform::WindowBindings passwordKeeperWindowBindings();

} // namespace passwords
