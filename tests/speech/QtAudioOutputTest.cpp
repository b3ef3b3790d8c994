#include "QtAudioOutput.h"
#include "PcmStream.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int sampleRate = 22050;

// main() makes sure no sound server is reachable: the output must still take the audio,
// or the synthesiser behind it would stall for good.
TEST(QtAudioOutputWithoutDeviceTest, TakesTheWholeStreamEvenAfterAPauseWithNothingPlaying)
{
    platform::QtAudioOutput output;
    auto stream = std::make_shared<platform::PcmStream>(sampleRate);
    const std::vector<char> quarterSecond(sampleRate / 4 * 2, 1);
    stream->write(quarterSecond.data(), quarterSecond.size());
    stream->finish();

    output.pause();
    output.start(stream, sampleRate);
    // A guard against hanging, far beyond the quarter second it should take.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stream->atEnd() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    output.stop();

    EXPECT_TRUE(stream->atEnd());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse-socket");
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
