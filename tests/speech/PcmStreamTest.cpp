#include "PcmStream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace {

TEST(PcmStreamTest, WriterBiggerThanTheStreamArrivesWholeAndInOrder)
{
    platform::PcmStream stream(7);
    std::vector<char> written(1000);
    std::iota(written.begin(), written.end(), 0);

    std::thread writer([&] {
        stream.write(written.data(), written.size());
        stream.finish();
    });
    std::vector<char> read;
    char chunk[5];
    while (const std::size_t size = stream.read(chunk, sizeof chunk))
        read.insert(read.end(), chunk, chunk + size);
    writer.join();

    EXPECT_EQ(read, written);
}

TEST(PcmStreamTest, CancelReleasesAWriterBlockedOnAFullStream)
{
    platform::PcmStream stream(4);
    bool accepted = true;

    std::thread writer([&] { accepted = stream.write("0123456789", 10); });
    // Once a byte has come through, the writer is inside write() with more
    // than the stream can hold still to go.
    char first;
    EXPECT_EQ(stream.read(&first, 1), 1u);
    stream.cancel();
    writer.join();

    EXPECT_FALSE(accepted);
    EXPECT_TRUE(stream.atEnd());
}

} // namespace
