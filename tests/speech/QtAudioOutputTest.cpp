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

// "暂 停" pressed after "阅 读" before the synthesiser has given its first
// buffer: what it gives afterwards is not played, however long it waits.
TEST(QtAudioOutputWithoutDeviceTest, APauseBeforeTheFirstBufferHoldsBackWhatComesAfterIt)
{
    platform::QtAudioOutput output;
    auto stream = std::make_shared<platform::PcmStream>(sampleRate);
    output.start(stream, sampleRate);
    output.pause();
    const std::vector<char> quarterSecond(sampleRate / 4 * 2, 1);
    stream->write(quarterSecond.data(), quarterSecond.size());
    stream->finish();
    // Played, it would be gone within a quarter second.
    std::this_thread::sleep_for(std::chrono::seconds(1));

    std::vector<char> left(quarterSecond.size());
    EXPECT_EQ(stream->readAvailable(left.data(), left.size()), quarterSecond.size());
    output.stop();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse-socket");
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
