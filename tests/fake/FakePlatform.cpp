/*
 * Puts the fixture's fakes in the platform's service table for each test, then afterwards clears
 * the program's globals and installs an empty table.
 */
#include "FakePlatform.h"

#include "app/Globals.h"
#include "platform/Services.h"
#include "skins/SkinKitInstaller.h"

FakePlatformTest::FakePlatformTest()
{
    platform::installServices({.gui = &gui,
                               .speech = &speech,
                               .system = &system,
                               .ini = &ini,
                               .libraries = &libraries,
                               .configuration = &configuration});
}

FakePlatformTest::~FakePlatformTest()
{
    ttsEngine.reset();
    currentFileName.clear();
    skinAttachRoutine = nullptr;
    // Last, so that no service points at the fixture's members, which are destroyed right after
    // this body.
    platform::installServices({});
}
