// The real file services as the file commands use them, on real files in
// temporary folders.

#include "ChildProcess.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

#include "platform/GbkCodec.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SaveFile.h"
#include "platform/qt/QtSystemServices.h"

#include <gtest/gtest.h>

#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// What a file is besides its bytes: what a save must keep.
struct Identity {
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t links = 0;
    bool isLink = false;
    // The extended attributes by name, its ACL among them.
    std::map<std::string, std::string> attributes;

    bool operator==(const Identity &) const = default;
};

void PrintTo(const Identity &identity, std::ostream *out)
{
    *out << "inode " << identity.inode << ", owner " << identity.owner << ", group " << identity.group << ", mode "
         << std::oct << identity.mode << std::dec << ", links " << identity.links
         << (identity.isLink ? ", a link" : "");
    for (const auto &[name, value] : identity.attributes)
        *out << ", " << name << " of " << value.size() << " bytes";
}

std::map<std::string, std::string> attributesOf(const fs::path &path)
{
    std::map<std::string, std::string> attributes;
    std::string names(64 << 10, '\0');
    const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names.data() + at)) + 1) {
        std::string value(64 << 10, '\0');
        const ssize_t length = ::getxattr(path.c_str(), names.data() + at, value.data(), value.size());
        value.resize(static_cast<size_t>(std::max<ssize_t>(length, 0)));
        attributes[names.data() + at] = value;
    }
    return attributes;
}

Identity identityOf(const fs::path &path)
{
    struct stat status {};
    struct stat linkStatus {};
    if (::stat(path.c_str(), &status) != 0 || ::lstat(path.c_str(), &linkStatus) != 0)
        return {};
    return {status.st_ino,          status.st_uid,   status.st_gid,
            status.st_mode & 07777, status.st_nlink, S_ISLNK(linkStatus.st_mode),
            attributesOf(path)};
}

constexpr const char *kAclAttribute = "system.posix_acl_access";

// An access ACL that lets the user nobody read and write, beside the owner.
std::string aclForNobody()
{
    const auto entry = [](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
        const posix_acl_xattr_entry value{tag, permissions, id};
        return std::string(reinterpret_cast<const char *>(&value), sizeof value);
    };
    const posix_acl_xattr_header header{POSIX_ACL_XATTR_VERSION};
    return std::string(reinterpret_cast<const char *>(&header), sizeof header)
           + entry(ACL_USER_OBJ, ACL_READ | ACL_WRITE, ACL_UNDEFINED_ID) + entry(ACL_USER, ACL_READ | ACL_WRITE, 65534)
           + entry(ACL_GROUP_OBJ, ACL_READ, ACL_UNDEFINED_ID) + entry(ACL_MASK, ACL_READ | ACL_WRITE, ACL_UNDEFINED_ID)
           + entry(ACL_OTHER, 0, ACL_UNDEFINED_ID);
}

bool setAttribute(const fs::path &path, const char *name, const std::string &value)
{
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// Whether files in the folder take user extended attributes and ACLs.
bool takesAttributes(const fs::path &folder)
{
    const fs::path probe = folder / "probe";
    writeBytes(probe, "");
    const bool takes = setAttribute(probe, "user.probe", "1") && setAttribute(probe, kAclAttribute, aclForNobody());
    fs::remove(probe);
    return takes;
}

bool isRoot() { return geteuid() == 0; }

// A user with no rights beyond its own files: the save of a case that meets
// a folder's or a file's permissions runs as this user, since they do not
// stop root.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// Gives the folder and all in it to the other user, when the tests run as
// root.
void giveToUnprivilegedUser(const fs::path &folder)
{
    if (!isRoot())
        return;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        lchown(entry.path().c_str(), kOtherUser, kOtherGroup);
    lchown(folder.c_str(), kOtherUser, kOtherGroup);
}

// Runs the work as the other user when the tests run as root, otherwise as
// the user running the tests. Whether the work answered true.
bool asUnprivilegedUser(const std::function<bool()> &work)
{
    if (!isRoot())
        return work();
    return testing_support::runBounded([&] {
               if (setgid(kOtherGroup) != 0 || setuid(kOtherUser) != 0)
                   return 2;
               return work() ? 1 : 0;
           })
           == "exit 1";
}

// A large file tells how far its read or its save has come, so that the
// program can show it; the last word is the whole file.
TEST(FileProgressTest, readsAndSavesTellHowFarTheyHaveCome)
{
    TestFolder folder;
    const ByteSet bytes = ByteSet(3 << 20, 'x') + "end";
    std::vector<std::pair<size_t, size_t>> heard;
    const platform::FileProgress listen = [&](size_t done, size_t total) { heard.emplace_back(done, total); };

    ASSERT_TRUE(platform::saveFile(folder.path() / "big.txt", bytes, {}, listen));
    ASSERT_EQ(heard.size(), 4u) << "a megabyte at a time";
    EXPECT_EQ(heard.front(), std::make_pair(size_t(1) << 20, bytes.size()));
    EXPECT_EQ(heard.back(), std::make_pair(bytes.size(), bytes.size()));

    heard.clear();
    EXPECT_EQ(platform::readRegularFile(folder.path() / "big.txt", std::numeric_limits<size_t>::max(), listen), bytes);
    ASSERT_GT(heard.size(), 1u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_EQ(heard.back(), std::make_pair(bytes.size(), bytes.size()));
}

// A save in place reads the old bytes and writes them to a backup before it
// writes the new ones: it tells how far it has come through all of it, on
// one scale, from before its first step to its end.
TEST(FileProgressTest, saveInPlaceTellsOfEachStep)
{
    TestFolder folder;
    const fs::path state = folder.path() / "state";
    const testing_support::ScopedEnvironment stateHome{"XDG_STATE_HOME", state.c_str()};
    const fs::path file = folder.path() / "big.txt";
    writeBytes(file, ByteSet(3 << 20, 'o'));
    fs::create_hard_link(file, folder.path() / "other link.txt");
    std::vector<std::pair<size_t, size_t>> heard;
    size_t heardBeforeTheBackup = 0;

    ASSERT_TRUE(platform::saveFile(
        file, ByteSet(2 << 20, 'n'),
        [&](platform::InPlaceStep step) {
            if (step == platform::InPlaceStep::BackedUp)
                heardBeforeTheBackup = heard.size();
        },
        [&](size_t done, size_t total) { heard.emplace_back(done, total); }));

    ASSERT_GT(heardBeforeTheBackup, 2u) << "reading and backing up the old bytes go unheard";
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_TRUE(
        std::all_of(heard.begin(), heard.end(), [&](const auto &one) { return one.second == heard[0].second; }));
    EXPECT_EQ(heard.back().first, heard.back().second);
    EXPECT_LT(heard[heardBeforeTheBackup - 1].first, heard.back().second);
}

// The scene of a save: a folder holding the file to save, with the
// backups of saves in place kept in a folder of their own.
class SaveFixture : public testing::Test {
protected:
    SaveFixture() { fs::create_directory(state); }

    bool save(const fs::path &path, const ByteSet &bytes) { return system.writeFile(gbkPath(path), bytes); }

    TestFolder folder;
    const fs::path state = folder.path() / "state";
    const testing_support::ScopedEnvironment stateHome{"XDG_STATE_HOME", state.c_str()};
    const fs::path file = folder.path() / "笔记.txt";
    const ByteSet oldBytes = "old text\r\n";
    const ByteSet newBytes = "new text, longer than the old one\r\n";
    qtgui::SystemServices system;
};

// Saving keeps what the file is: its owner and group, its mode, its other
// hard links; a link to it stays a link. Where the file cannot be replaced
// without losing any of that, it is written in place: its inode stays.
struct IdentityCase {
    const char *name;
    // Arranges the scene around the saved file, which holds the old bytes;
    // the path to save to.
    std::function<fs::path(const fs::path &folder, const fs::path &file)> arrange;
    bool inPlace;
    bool needsRoot;
    bool asUnprivilegedUser;
    // The file's folder is made read-only for the save.
    bool readOnlyFolder = false;
    bool needsAttributes = false;
};

void PrintTo(const IdentityCase &test, std::ostream *out) { *out << test.name; }

const IdentityCase kIdentityCases[] = {
    {"OwnFileKeepsItsMode",
     [](const auto &, const auto &file) {
         fs::permissions(file, fs::perms(0640));
         return file;
     },
     false, false, false},
    {"HardLinkedFileKeepsItsLinks",
     [](const auto &folder, const auto &file) {
         fs::create_hard_link(file, folder / "other link.txt");
         return file;
     },
     true, false, false},
    {"LinkStaysALink",
     [](const auto &folder, const auto &file) {
         fs::create_symlink(file, folder / "link.txt");
         return folder / "link.txt";
     },
     false, false, false},
    {"ForeignOwnerAndGroupKept",
     [](const auto &, const auto &file) {
         fs::permissions(file, fs::perms(0666));
         lchown(file.c_str(), kOtherUser, kOtherGroup);
         return file;
     },
     true, true, false},
    {"ForeignGroupKept",
     [](const auto &, const auto &file) {
         fs::permissions(file, fs::perms(0664));
         lchown(file.c_str(), geteuid(), kOtherGroup);
         return file;
     },
     true, true, false},
    {"WritableFileInReadOnlyFolder",
     [](const auto &folder, const auto &file) {
         fs::create_directory(folder / "read-only");
         fs::rename(file, folder / "read-only" / "笔记.txt");
         return folder / "read-only" / "笔记.txt";
     },
     true, false, true, true},
    // Without the ACL the file's group would read and write it: its mode
    // shows the ACL's mask in the group's place.
    {"AclAndExtendedAttributesKept",
     [](const auto &, const auto &file) {
         fs::permissions(file, fs::perms(0600));
         setAttribute(file, "user.test", "keep");
         setAttribute(file, kAclAttribute, aclForNobody());
         return file;
     },
     false, false, false, false, true},
    // An attribute that only a privileged user may set cannot go to a new
    // file: the file is written in place.
    {"AttributeTheUserCannotSetKeptInPlace",
     [](const auto &, const auto &file) {
         setAttribute(file, "security.voicenote-test", "keep");
         return file;
     },
     true, true, true, false, true},
};

class SaveIdentityTest : public SaveFixture, public testing::WithParamInterface<IdentityCase> {};

TEST_P(SaveIdentityTest, keepsTheFileWhatItIs)
{
    const IdentityCase &test = GetParam();
    if (test.needsRoot && !isRoot())
        GTEST_SKIP() << "only root can give the file another owner or group, or a security attribute";
    if (test.needsAttributes && !takesAttributes(folder.path()))
        GTEST_SKIP() << "the test folder's file system keeps no user extended attributes or ACLs";
    writeBytes(file, oldBytes);
    const fs::path path = test.arrange(folder.path(), file);
    if (test.asUnprivilegedUser)
        giveToUnprivilegedUser(folder.path());
    const Identity before = identityOf(path);

    bool saved = false;
    if (test.asUnprivilegedUser) {
        const fs::path fileFolder = path.parent_path();
        if (test.readOnlyFolder)
            fs::permissions(fileFolder, fs::perms(0555));
        saved = asUnprivilegedUser([&] { return save(path, newBytes); });
        fs::permissions(fileFolder, fs::perms(0755));
    } else {
        saved = save(path, newBytes);
    }

    ASSERT_TRUE(saved);
    EXPECT_EQ(testing_support::readFileBytes(path), newBytes);
    Identity after = identityOf(path);
    if (!test.inPlace)
        after.inode = before.inode;
    EXPECT_EQ(after, before);
    for (const auto &entry : fs::recursive_directory_iterator(folder.path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(testing_support::readFileBytes(entry.path()), newBytes) << entry.path() << " left behind";
        }
    }
    EXPECT_TRUE(fs::is_empty(state) || fs::is_empty(state / "voicenote" / "backup")) << "a backup left behind";
}

INSTANTIATE_TEST_SUITE_P(Files, SaveIdentityTest, testing::ValuesIn(kIdentityCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SaveFixture, newFileTakesTheUsualMode)
{
    const mode_t mask = umask(022);
    umask(mask);
    ASSERT_TRUE(save(file, newBytes));
    EXPECT_EQ(testing_support::readFileBytes(file), newBytes);
    EXPECT_EQ(identityOf(file).mode, 0666 & ~mask);
}

// A link whose file is not there yet is saved through, as a link to a file
// that is there: the file is made where the link points and the link stays.
// Where no file can be made there, the save fails and changes nothing.
struct DanglingLinkCase {
    const char *name;
    // Makes the links in the folder, the one to save to as link.txt.
    std::function<void(const fs::path &folder)> makeLinks;
    // Where the file is to be made, in the folder; empty: nowhere.
    const char *made;
};

void PrintTo(const DanglingLinkCase &test, std::ostream *out) { *out << test.name; }

const DanglingLinkCase kDanglingLinkCases[] = {
    {"RelativeTarget", [](const auto &folder) { fs::create_symlink("目标.txt", folder / "link.txt"); }, "目标.txt"},
    {"AbsoluteTargetInASubfolder",
     [](const auto &folder) {
         fs::create_directory(folder / "sub");
         fs::create_symlink(folder / "sub" / "目标.txt", folder / "link.txt");
     },
     "sub/目标.txt"},
    {"LinkToALinkRelativeToItsOwnFolder",
     [](const auto &folder) {
         fs::create_directory(folder / "sub");
         fs::create_symlink("目标.txt", folder / "sub" / "inner.txt");
         fs::create_symlink("sub/inner.txt", folder / "link.txt");
     },
     "sub/目标.txt"},
    {"TargetFolderMissing", [](const auto &folder) { fs::create_symlink("missing/目标.txt", folder / "link.txt"); },
     ""},
    {"LinksInALoop",
     [](const auto &folder) {
         fs::create_symlink("other.txt", folder / "link.txt");
         fs::create_symlink("link.txt", folder / "other.txt");
     },
     ""},
};

class DanglingLinkSaveTest : public SaveFixture, public testing::WithParamInterface<DanglingLinkCase> {};

TEST_P(DanglingLinkSaveTest, makesTheFileTheLinkPointsTo)
{
    const DanglingLinkCase &test = GetParam();
    const fs::path link = folder.path() / "link.txt";
    test.makeLinks(folder.path());
    const fs::path pointsTo = fs::read_symlink(link);
    std::set<std::string> namesBefore;
    for (const auto &entry : fs::recursive_directory_iterator(folder.path()))
        namesBefore.insert(entry.path().lexically_relative(folder.path()).string());
    const mode_t mask = umask(022);
    umask(mask);

    const bool saved = save(link, newBytes);

    EXPECT_EQ(saved, *test.made != '\0');
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), pointsTo);
    std::set<std::string> namesAfter;
    for (const auto &entry : fs::recursive_directory_iterator(folder.path()))
        namesAfter.insert(entry.path().lexically_relative(folder.path()).string());
    if (*test.made != '\0') {
        namesBefore.insert(test.made);
        EXPECT_EQ(testing_support::readFileBytes(link), newBytes);
        EXPECT_EQ(testing_support::readFileBytes(folder.path() / test.made), newBytes);
        EXPECT_EQ(identityOf(folder.path() / test.made).mode, 0666 & ~mask);
    }
    EXPECT_EQ(namesAfter, namesBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, DanglingLinkSaveTest, testing::ValuesIn(kDanglingLinkCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A save that fails leaves the file as it was, and nothing beside it.
struct FailedSaveCase {
    const char *name;
    // Arranges the scene around the saved file, which holds the old bytes.
    std::function<void(const fs::path &folder, const fs::path &file, const fs::path &state)> arrange;
    bool asUnprivilegedUser;
};

void PrintTo(const FailedSaveCase &test, std::ostream *out) { *out << test.name; }

const FailedSaveCase kFailedSaveCases[] = {
    {"ReadOnlyFile", [](const auto &, const auto &file, const auto &) { fs::permissions(file, fs::perms(0444)); },
     true},
    // A file that has other links is written in place, after its old bytes
    // have been copied to a backup: without a backup it is not touched.
    {"NoBackupForAFileWrittenInPlace",
     [](const auto &folder, const auto &file, const auto &state) {
         fs::create_hard_link(file, folder / "other link.txt");
         fs::remove(state);
         writeBytes(state, "a file where the backups' folder should be");
     },
     false},
};

class FailedSaveTest : public SaveFixture, public testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTest, leavesTheFileAsItWas)
{
    const FailedSaveCase &test = GetParam();
    writeBytes(file, oldBytes);
    test.arrange(folder.path(), file, state);
    if (test.asUnprivilegedUser)
        giveToUnprivilegedUser(folder.path());
    const Identity before = identityOf(file);
    const std::set<std::string> namesBefore = folder.fileNames();

    EXPECT_FALSE(test.asUnprivilegedUser ? asUnprivilegedUser([&] { return save(file, newBytes); })
                                         : save(file, newBytes));
    EXPECT_EQ(testing_support::readFileBytes(file), oldBytes);
    EXPECT_EQ(identityOf(file), before);
    EXPECT_EQ(folder.fileNames(), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, FailedSaveTest, testing::ValuesIn(kFailedSaveCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Not a regular file: a FIFO would keep the save waiting for a reader, and
// writing a file in its place would take away what the name was.
TEST_F(SaveFixture, fifoIsNeitherWrittenNorReplaced)
{
    const fs::path path = fifo(folder.path());
    EXPECT_EQ(testing_support::runBounded([&] { return save(path, newBytes) ? 1 : 0; }), "exit 0");
    EXPECT_TRUE(fs::is_fifo(path));
}

// A disk too small for the new bytes: a tmpfs of 64 KiB, mounted for the
// test, which takes root.
class FullDiskTest : public SaveFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        fs::create_directory(disk);
        if (!isRoot() || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "mounting a small tmpfs takes root (and a system that lets root mount)";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            umount2(disk.c_str(), MNT_DETACH);
    }

    const fs::path disk = folder.path() / "disk";
    bool mounted = false;
};

TEST_P(FullDiskTest, saveFailsAndLeavesTheFileAsItWas)
{
    const bool inPlace = GetParam();
    const fs::path onDisk = disk / "笔记.txt";
    const ByteSet old(8 << 10, 'o');
    writeBytes(onDisk, old);
    if (inPlace)
        fs::create_hard_link(onDisk, disk / "other link.txt");
    const Identity before = identityOf(onDisk);
    std::set<std::string> namesBefore;
    for (const auto &entry : fs::directory_iterator(disk))
        namesBefore.insert(entry.path().filename().string());

    EXPECT_FALSE(save(onDisk, ByteSet(200 << 10, 'n')));
    EXPECT_EQ(testing_support::readFileBytes(onDisk), old);
    EXPECT_EQ(identityOf(onDisk), before);
    std::set<std::string> namesAfter;
    for (const auto &entry : fs::directory_iterator(disk))
        namesAfter.insert(entry.path().filename().string());
    EXPECT_EQ(namesAfter, namesBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, FullDiskTest, testing::Bool(),
                         [](const auto &info) { return info.param ? "InPlace" : "Replaced"; });

// A write cut short part of the way, by a limit on the size of the files
// the process may write, which needs no root: a file written in place gets
// its old bytes back, a replaced one is never touched, and nothing is left
// beside it or among the backups.
class CutShortSaveTest : public SaveFixture, public testing::WithParamInterface<bool> {};

TEST_P(CutShortSaveTest, saveFailsAndLeavesTheFileAsItWas)
{
    const bool inPlace = GetParam();
    const ByteSet old(8 << 10, 'o');
    writeBytes(file, old);
    if (inPlace)
        fs::create_hard_link(file, folder.path() / "other link.txt");
    const Identity before = identityOf(file);
    const std::set<std::string> namesBefore = folder.fileNames();

    const std::string saved = testing_support::runBounded([&] {
        constexpr rlim_t kLimit = 64 << 10;
        const rlimit fileSize{kLimit, kLimit};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return 2;
        return save(file, ByteSet(200 << 10, 'n')) ? 1 : 0;
    });

    EXPECT_EQ(saved, "exit 0");
    EXPECT_EQ(testing_support::readFileBytes(file), old);
    EXPECT_EQ(identityOf(file), before);
    EXPECT_EQ(folder.fileNames(), namesBefore);
    EXPECT_TRUE(fs::is_empty(state) || fs::is_empty(state / "voicenote" / "backup")) << "a backup left behind";
}

INSTANTIATE_TEST_SUITE_P(Files, CutShortSaveTest, testing::Bool(),
                         [](const auto &info) { return info.param ? "InPlace" : "Replaced"; });

// A save in place killed at each of its steps: the old bytes are never lost.
// Up to the write the file holds them; from then on the backup does, until
// the new bytes are on the disk.
struct KilledSaveCase {
    const char *name;
    platform::InPlaceStep killedAfter;
    bool fileHoldsTheNewBytes;
};

void PrintTo(const KilledSaveCase &test, std::ostream *out) { *out << test.name; }

const KilledSaveCase kKilledSaves[] = {
    {"AfterTheBackup", platform::InPlaceStep::BackedUp, false},
    {"AfterReservingSpace", platform::InPlaceStep::SpaceReserved, false},
    {"AfterWriting", platform::InPlaceStep::Written, true},
    {"AfterSyncing", platform::InPlaceStep::Synced, true},
};

class KilledSaveTest : public SaveFixture, public testing::WithParamInterface<KilledSaveCase> {};

TEST_P(KilledSaveTest, leavesTheOldBytesInTheFileOrInTheBackup)
{
    writeBytes(file, oldBytes);
    fs::create_hard_link(file, folder.path() / "other link.txt");
    const pid_t child = fork();
    if (child == 0) {
        platform::saveFile(file, newBytes, [&](platform::InPlaceStep step) {
            if (step == GetParam().killedAfter)
                raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save ended before the step";

    EXPECT_EQ(testing_support::readFileBytes(file), GetParam().fileHoldsTheNewBytes ? newBytes : oldBytes);
    std::vector<ByteSet> backups;
    for (const auto &entry : fs::directory_iterator(state / "voicenote" / "backup"))
        backups.push_back(testing_support::readFileBytes(entry.path()));
    EXPECT_EQ(backups, std::vector<ByteSet>{oldBytes});
}

INSTANTIATE_TEST_SUITE_P(Files, KilledSaveTest, testing::ValuesIn(kKilledSaves),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
