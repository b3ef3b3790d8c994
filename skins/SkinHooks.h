#pragma once

// The skin subsystem's entry points that start-up and the skin menu call.
void installSkinKit();
void onSkinMenuItem(int skinNumber);
