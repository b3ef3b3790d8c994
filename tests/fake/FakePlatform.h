#pragma once

#include "CallLog.h"
#include "FakeConfiguration.h"
#include "FakeGui.h"
#include "FakeLibraries.h"
#include "FakeSpeech.h"
#include "FakeSystem.h"
#include "platform/settings/IniFileService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Installs a fresh fake platform for each test and leaves no global state
// behind for the next one.
class FakePlatformTest : public ::testing::Test {
protected:
    FakePlatformTest();
    ~FakePlatformTest() override;

    CallLog log;
    fake::Gui gui{log};
    fake::Speech speech{log};
    fake::System system{log};
    // INI files live among the fake system's files, so that tests see the
    // bytes written and the writes it refuses.
    platform::IniFileService ini{system};
    fake::Libraries libraries{log, system.files};
    fake::Configuration configuration;
};
