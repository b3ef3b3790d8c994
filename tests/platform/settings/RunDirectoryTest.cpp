/*
 * Checks that runDirectory() returns, in GBK, the folder the build gives as
 * VOICENOTE_TEST_RUN_DIRECTORY.
 */
#include "platform/settings/RunDirectory.h"
#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(RunDirectoryTest, isTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(platform::runDirectory(), gbk::fromUtf8(VOICENOTE_TEST_RUN_DIRECTORY));
}

} // namespace
