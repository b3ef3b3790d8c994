#include "FakePlatform.h"

#include "app/Globals.h"
#include "platform/Services.h"

FakePlatformTest::FakePlatformTest()
{
    platform::installServices({.gui = &gui, .speech = &speech, .system = &system, .ini = &ini});
}

FakePlatformTest::~FakePlatformTest()
{
    ttsEngine.reset();
    currentFileName.clear();
    platform::installServices({});
}
