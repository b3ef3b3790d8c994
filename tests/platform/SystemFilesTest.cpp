// The real file services as the file commands use them, on real files in
// temporary folders.

#include "ChildProcess.h"
#include "TestFolder.h"

#include "platform/GbkCodec.h"
#include "platform/qt/QtSystemServices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TestFolder;

Text gbkPath(const fs::path &path) { return gbk::fromUtf8(path.string()); }

void writeBytes(const fs::path &path, const ByteSet &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A path to open, made in the folder by the case.
using MakePath = std::function<fs::path(const fs::path &folder)>;

fs::path linkTo(const fs::path &folder, const fs::path &target)
{
    fs::create_symlink(target, folder / "link.txt");
    return folder / "link.txt";
}

fs::path fifo(const fs::path &folder)
{
    const fs::path path = folder / "fifo.txt";
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO");
    return path;
}

struct RefusedCase {
    const char *name;
    MakePath make;
};

void PrintTo(const RefusedCase &test, std::ostream *out) { *out << test.name; }

const RefusedCase kRefusedCases[] = {
    {"Fifo", fifo},
    {"LinkToFifo", [](const fs::path &folder) { return linkTo(folder, fifo(folder)); }},
    {"LinkToEndlessDevice", [](const fs::path &folder) { return linkTo(folder, "/dev/zero"); }},
    {"EmptyDevice", [](const fs::path &) { return fs::path("/dev/null"); }},
    {"Folder", [](const fs::path &folder) { return folder; }},
    {"LinkToFolder", [](const fs::path &folder) { return linkTo(folder, folder); }},
    {"Missing", [](const fs::path &folder) { return folder / "missing.txt"; }},
    {"DanglingLink", [](const fs::path &folder) { return linkTo(folder, folder / "missing.txt"); }},
};

// A refused read gives nothing, at once.
std::string readInChild(const Text &path)
{
    return testing_support::runBounded([&] {
        qtgui::SystemServices system;
        return system.readFile(path) ? 1 : 0;
    });
}

class ReadRefusedTest : public testing::TestWithParam<RefusedCase> {
protected:
    TestFolder folder;
};

// Anything but a regular file, after following links: a FIFO would block the
// GUI thread for ever and an endless device would fill the memory.
TEST_P(ReadRefusedTest, givesNothingAtOnce)
{
    const Text path = gbkPath(GetParam().make(folder.path()));
    EXPECT_EQ(readInChild(path), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Files, ReadRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ReadCase {
    const char *name;
    ByteSet contents;
    bool throughLink;
};

void PrintTo(const ReadCase &test, std::ostream *out) { *out << test.name; }

ByteSet everyByte()
{
    ByteSet bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    return bytes;
}

const ReadCase kReadCases[] = {
    {"Empty", "", false},
    {"GbkWithZeroByte", ByteSet("\xC4\xE3\xBA\xC3\r\n\0end", 9), false},
    {"EveryByteThroughALink", everyByte(), true},
    {"LargerThanOneRead", ByteSet(200000, 'x') + "end", false},
};

class ReadTest : public testing::TestWithParam<ReadCase> {
protected:
    TestFolder folder;
    qtgui::SystemServices system;
};

TEST_P(ReadTest, regularFileReadsWhole)
{
    const fs::path file = folder.path() / "笔记.txt";
    writeBytes(file, GetParam().contents);
    const fs::path path = GetParam().throughLink ? linkTo(folder.path(), file) : file;
    EXPECT_EQ(system.readFile(gbkPath(path)), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadTest, testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Such files report no size: they are read until their end.
TEST(ReadSizelessTest, regularFileThatReportsNoSizeReadsWhole)
{
    qtgui::SystemServices system;
    const std::optional<ByteSet> status = system.readFile("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), ByteSet::npos);
}

} // namespace
