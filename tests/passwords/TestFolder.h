#pragma once

#include "platform/Text.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh folder under the temporary directory, removed with everything in
// it when the test ends.
class TestFolder {
public:
    TestFolder();
    // Under another folder: /dev/shm, say, for a test that makes many
    // changes and would only wait for the disk.
    explicit TestFolder(const std::filesystem::path &base);
    ~TestFolder();
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }
    // A file in the folder, named in UTF-8, as the program's GBK path text.
    Text gbkPath(const char *fileNameUtf8) const;
    // The folder itself, as a GBK path text.
    Text gbkFolder() const;
    std::set<std::string> fileNames() const;

private:
    std::filesystem::path path_;
};

// A folder in memory where the system has one, for tests that wait on
// nothing but the disk otherwise.
std::filesystem::path memoryFolderOrTemporary();

ByteSet readFileBytes(const std::filesystem::path &path);
ByteSet fromHex(std::string_view hex);

} // namespace testing_support
