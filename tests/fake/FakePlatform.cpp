#include "FakePlatform.h"

#include "app/Globals.h"
#include "platform/Services.h"

FakePlatformTest::FakePlatformTest() { platform::installServices({&gui, &speech, &system}); }

FakePlatformTest::~FakePlatformTest()
{
    ttsEngine.reset();
    currentFileName.clear();
    platform::installServices({});
}
