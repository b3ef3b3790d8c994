#pragma once

#include "platform/Text.h"

// Attaches a skin to the program's windows. A non-empty skinPath naming an
// existing file is attached as it is; otherwise the catalogue's file of the
// skin number (1 to 22; any other number is taken as 1) in the skin folder
// is attached, written there first from the program's own copy when it is
// missing, and skinPath receives its path. A left-out password is the empty
// text. Nothing is reported: the kit's answer is not looked at.
void applySkin(int skinNumber, Text *skinPath = nullptr, Text *skinPassword = nullptr);

// The skin menu's items: each applies its skin with the catalogue's file.
void onSkinMenuItem(int skinNumber);
