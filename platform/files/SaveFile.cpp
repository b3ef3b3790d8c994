#include "SaveFile.h"

#include "FileDescriptor.h"
#include "UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Keeps the error of the failed call for the report.
bool failure(const fs::path &path, const char *what)
{
    const int error = errno;
    std::fprintf(stderr, "saving %s: %s: %s\n", path.c_str(), what, std::strerror(error));
    return false;
}

// Written a megabyte at a time, so that a progress hears of a large file
// while it goes.
bool writeAll(int fd, const ByteSet &bytes, const FileProgress &progress = {})
{
    constexpr size_t kPiece = 1 << 20;
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t piece = std::min(kPiece, bytes.size() - done);
        const ssize_t written = ::pwrite(fd, bytes.data() + done, piece, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
        if (progress)
            progress(done, bytes.size());
    }
    return true;
}

// Read a megabyte at a time, as writeAll writes.
std::optional<ByteSet> readAll(int fd, const FileProgress &progress)
{
    ByteSet bytes;
    std::string buffer(1 << 20, '\0');
    for (;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer.data(), static_cast<size_t>(got));
        progress(bytes.size(), 0);
    }
}

// The progress of one step of a save, on the scale of the whole save: the
// step starts at `before` and the save ends at `total`.
FileProgress partOf(const FileProgress &whole, size_t before, size_t total)
{
    return [&whole, before, total](size_t done, size_t) {
        if (whole)
            whole(std::min(before + done, total), total);
    };
}

// Makes a rename or a new name in the folder last across a power cut.
void syncFolder(const fs::path &folder)
{
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get());
}

fs::path folderOf(const fs::path &path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// The user's own folder for backups, made when missing; only the user may
// read it, since the files hold the user's texts.
std::optional<fs::path> backupFolder()
{
    const fs::path state = userFolder("XDG_STATE_HOME", ".local/state");
    if (state.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    const fs::path folder = state / "voicenote" / "backup";
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error)
        fs::permissions(folder, fs::perms::owner_all, error);
    if (error) {
        errno = error.value();
        return std::nullopt;
    }
    return folder;
}

// A backup of the old bytes under a name that tells whose they are.
std::optional<fs::path> makeBackup(const fs::path &path, const ByteSet &oldBytes, const FileProgress &progress)
{
    const std::optional<fs::path> folder = backupFolder();
    if (!folder)
        return std::nullopt;
    std::string name = path.string();
    for (char &c : name) {
        if (c == '/')
            c = '%';
    }
    // Within the length of a file name, keeping the end that names the file.
    constexpr size_t kKeptNameBytes = 200;
    if (name.size() > kKeptNameBytes)
        name.erase(0, name.size() - kKeptNameBytes);
    std::string backup = (*folder / (name + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(backup.data(), O_CLOEXEC));
    if (!fd.isOpen())
        return std::nullopt;
    if (!writeAll(fd.get(), oldBytes, progress) || ::fsync(fd.get()) != 0 || !fd.close()) {
        const int error = errno;
        ::unlink(backup.c_str());
        errno = error;
        return std::nullopt;
    }
    syncFolder(*folder);
    return backup;
}

bool writeInPlace(const fs::path &path, const struct stat &status, const ByteSet &bytes,
                  const InPlaceObserver &observer, const FileProgress &progress)
{
    const auto step = [&](InPlaceStep done) {
        if (observer)
            observer(done);
    };
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.isOpen())
        return failure(path, "cannot open the file for writing");
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) {
        errno = EAGAIN;
        return failure(path, "the file changed while it was being saved");
    }
    // The old bytes are read and written once each before the new ones are
    // written: all three make up the progress. Their size is known only
    // once read, so the reading takes the size the file was.
    const auto oldSize = static_cast<size_t>(std::max<off_t>(opened.st_size, 0));
    const std::optional<ByteSet> oldBytes = readAll(fd.get(), partOf(progress, 0, 2 * oldSize + bytes.size()));
    if (!oldBytes)
        return failure(path, "cannot read the old bytes for the backup");
    const size_t total = 2 * oldBytes->size() + bytes.size();
    const std::optional<fs::path> backup = makeBackup(path, *oldBytes, partOf(progress, oldBytes->size(), total));
    if (!backup)
        return failure(path, "cannot make a backup of the old bytes");
    step(InPlaceStep::BackedUp);

    // Reserved beyond the end without moving it, so that a full disk shows
    // now, before a byte of the file has changed.
    if (!bytes.empty() && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS) {
        failure(path, "cannot reserve the space for the new bytes");
        ::ftruncate(fd.get(), static_cast<off_t>(oldBytes->size())); // gives back what was reserved
        ::unlink(backup->c_str());
        return false;
    }
    step(InPlaceStep::SpaceReserved);

    bool saved = writeAll(fd.get(), bytes, partOf(progress, 2 * oldBytes->size(), total))
                 && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0;
    if (saved)
        step(InPlaceStep::Written);
    saved = saved && ::fsync(fd.get()) == 0;
    if (saved)
        step(InPlaceStep::Synced);
    if (!saved) {
        failure(path, "cannot write the new bytes");
        const bool restored = writeAll(fd.get(), *oldBytes)
                              && ::ftruncate(fd.get(), static_cast<off_t>(oldBytes->size())) == 0
                              && ::fsync(fd.get()) == 0;
        if (!restored) {
            std::fprintf(stderr, "saving %s: its old bytes are kept in %s\n", path.c_str(), backup->c_str());
            return false;
        }
    }
    if (saved && !fd.close()) {
        failure(path, "cannot close the file");
        std::fprintf(stderr, "saving %s: its old bytes are kept in %s\n", path.c_str(), backup->c_str());
        return false;
    }
    ::unlink(backup->c_str());
    return saved;
}

// The names in a list of extended attribute names, each ended by a zero.
std::vector<std::string> namesIn(const std::string &list)
{
    std::vector<std::string> names;
    for (size_t at = 0; at < list.size(); at += names.back().size() + 1)
        names.emplace_back(list.c_str() + at);
    return names;
}

// A value read by a call that answers how long it is when given no room,
// asked again while it grows in between. Nothing when it cannot be read.
template <typename Read>
std::optional<std::string> readGrowing(Read &&read)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<size_t>(size), '\0');
        const ssize_t got = read(value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

// Gives the new file the extended attributes of the file it replaces, its
// ACL among them, and takes away any it came with that the old one lacks
// (an ACL from its folder's default one, say). False when any of them
// cannot be read or set: the file is then to be written in place, which
// keeps them all.
bool copyAttributes(const fs::path &old, int made)
{
    std::optional<std::string> oldList =
        readGrowing([&](char *into, size_t size) { return ::llistxattr(old.c_str(), into, size); });
    if (!oldList && (errno == ENOTSUP || errno == ENOSYS))
        oldList = std::string();
    const std::optional<std::string> madeList =
        readGrowing([&](char *into, size_t size) { return ::flistxattr(made, into, size); });
    if (!oldList || (!madeList && errno != ENOTSUP && errno != ENOSYS))
        return false;
    const std::vector<std::string> oldNames = namesIn(*oldList);
    for (const std::string &name : oldNames) {
        const std::optional<std::string> value =
            readGrowing([&](char *into, size_t size) { return ::lgetxattr(old.c_str(), name.c_str(), into, size); });
        if (!value || ::fsetxattr(made, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    for (const std::string &name : namesIn(madeList.value_or(std::string()))) {
        if (std::find(oldNames.begin(), oldNames.end(), name) == oldNames.end()
            && ::fremovexattr(made, name.c_str()) != 0)
            return false;
    }
    return true;
}

enum class Replacement {
    Done,
    Failed,
    // Replacing the file would lose what it is, or its folder takes no new
    // file: it is to be written in place.
    NotPossible,
};

// A new file beside the one to replace, named so that it is seen as a
// temporary one; made with the usual mode (the process's umask applies).
FileDescriptor makeFileBeside(const fs::path &path, fs::path &made)
{
    static thread_local std::mt19937 random{std::random_device{}()};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, ' ');
        for (char &c : suffix)
            c = kLetters[random() % (sizeof kLetters - 1)];
        made = folderOf(path) / ("." + path.filename().string() + "." + suffix);
        FileDescriptor fd(::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (fd.isOpen() || errno != EEXIST)
            return fd;
    }
    return FileDescriptor(-1);
}

Replacement replaceFile(const fs::path &path, const struct stat *old, const ByteSet &bytes,
                        const FileProgress &progress)
{
    fs::path temporary;
    FileDescriptor fd = makeFileBeside(path, temporary);
    if (!fd.isOpen()) {
        if (old)
            return Replacement::NotPossible;
        failure(path, "cannot make the file");
        return Replacement::Failed;
    }
    struct stat made {};
    if (old && (::fstat(fd.get(), &made) != 0 || made.st_gid != old->st_gid || !copyAttributes(path, fd.get()))) {
        ::unlink(temporary.c_str());
        return Replacement::NotPossible;
    }
    const bool written = (!old || ::fchmod(fd.get(), old->st_mode & 07777) == 0) && writeAll(fd.get(), bytes, progress)
                         && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure(path, "cannot write the new file");
        ::unlink(temporary.c_str());
        return Replacement::Failed;
    }
    syncFolder(folderOf(path));
    return Replacement::Done;
}

// Where the path leads once its links are followed, for a path whose file
// is not there: the name the file is to be made under. The path itself when
// it is no link; nothing when the links cannot be followed.
std::optional<fs::path> endOfLinks(fs::path path)
{
    // As many as the system itself follows.
    constexpr int kMostLinks = 40;
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(status.st_mode))
            return path;
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            errno = error.value();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : folderOf(path) / target;
    }
    errno = ELOOP;
    return std::nullopt;
}

} // namespace

bool saveFile(const fs::path &path, const ByteSet &bytes, const InPlaceObserver &observer, const FileProgress &progress)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return failure(path, "cannot look at the file");
        // A link to a file not made yet stays a link too: the file is made
        // where it points.
        const std::optional<fs::path> made = endOfLinks(path);
        if (!made)
            return failure(path, "cannot follow the path to the file");
        return replaceFile(*made, nullptr, bytes, progress) == Replacement::Done;
    }
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return failure(path, "not a regular file");
    }
    // A link stays a link: what is saved is the file it names.
    std::error_code error;
    const fs::path file = fs::canonical(path, error);
    if (error)
        return failure(path, "cannot follow the path to the file");
    // Replacing a file the user may not write would get round that.
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
        return failure(file, "the file is not writable");
    if (status.st_nlink > 1 || status.st_uid != ::geteuid())
        return writeInPlace(file, status, bytes, observer, progress);
    switch (replaceFile(file, &status, bytes, progress)) {
    case Replacement::Done: return true;
    case Replacement::Failed: return false;
    case Replacement::NotPossible: break;
    }
    return writeInPlace(file, status, bytes, observer, progress);
}

} // namespace platform
