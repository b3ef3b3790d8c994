#include "SkinHooks.h"

// Window skins are not built yet: start-up and the skin menu already call
// these at their places, and they change nothing until then.
void installSkinKit() {}
void onSkinMenuItem(int) {}
