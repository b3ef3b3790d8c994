/*
 * Gives each test a folder of its own, made by mkdtemp under the temporary directory or a chosen
 * base, and removes it with all its contents when the object goes. Paths inside it are handed out
 * as the GBK path texts the program takes. The file also picks /dev/shm as a base where it exists,
 * reads a file whole into bytes, and turns hex digit pairs into bytes.
 */
#include "TestFolder.h"

#include "platform/GbkCodec.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace testing_support {

TestFolder::TestFolder() : TestFolder(std::filesystem::temp_directory_path()) {}

TestFolder::TestFolder(const std::filesystem::path &base)
{
    // mkdtemp writes its unique suffix over the six X's in this buffer and makes the folder, so
    // path_ must be taken from the buffer afterwards.
    std::string pattern = (base / "voicenote-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TestFolder::~TestFolder()
{
    // The error_code overload keeps the destructor from throwing, even when the folder is already
    // gone.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Text TestFolder::gbkPath(const char *fileNameUtf8) const { return gbk::fromUtf8((path_ / fileNameUtf8).string()); }

Text TestFolder::gbkFolder() const { return gbk::fromUtf8(path_.string()); }

std::set<std::string> TestFolder::fileNames() const
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(path_))
        names.insert(entry.path().filename().string());
    return names;
}

std::filesystem::path memoryFolderOrTemporary()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

ByteSet readFileBytes(const std::filesystem::path &path)
{
    std::ifstream stream(path, std::ios::binary);
    // A file that cannot be opened reads as empty, just like an empty file.
    return ByteSet(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

ByteSet fromHex(std::string_view hex)
{
    ByteSet bytes;
    // Reads two digits at a time in base 16; a lone last digit is dropped, so "ABC" gives only the
    // byte 0xAB.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

} // namespace testing_support
