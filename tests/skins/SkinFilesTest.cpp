/*
 * Runs the skin kit installer and the skin menu against the real Qt system services and the dlopen
 * library loader, with HOME pointed at a temporary folder so that every file the program writes
 * lands below it. The fixture installs those services when it is built and, when it is torn down,
 * removes them and resets the attach routine, the style sheet, the palette and HOME, so each test
 * starts in the plain look. Tests call installSkinKit before applySkin or onSkinMenuItem, then
 * check the files on disk, skinAttachRoutine, the application's style sheet and what was said on
 * standard error. The damaged-kit case runs in a child process, so a crash there fails only that
 * test.
 */
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/library/DlopenLibraries.h"
#include "platform/qt/QtSystemServices.h"
#include "skins/ApplySkin.h"
#include "skins/SkinKitInstaller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A path that is missing or cannot be opened gives an empty array, so comparing against it
    // compares with nothing instead of stopping the test here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // The ASSERT ends only this helper, not the calling test, so a failed open is reported and
    // nothing is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The lines said, less those in which the file services report a save they
// could not make: they speak for every file the program writes.
std::vector<std::string> linesBesidesSaves(const std::string &said)
{
    std::vector<std::string> lines;
    std::istringstream stream(said);
    for (std::string line; std::getline(stream, line);) {
        // rfind from position 0 can match only at the start, so a line is dropped only when it
        // begins with "saving "; "saving x.she failed" goes and "no window skins: ..." stays.
        if (line.rfind("saving ", 0) != 0)
            lines.push_back(line);
    }
    return lines;
}

// The real system services and library loader in a temporary home, with
// the program's plain look at the start of each test.
class SkinFilesTest : public ::testing::Test {
protected:
    SkinFilesTest()
    {
        // HOME is kept so the destructor can put it back; the folders the tests check are the ones
        // below the temporary home.
        savedHome_ = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        // Only the system and library slots are filled; the other service slots keep their
        // defaults for these tests.
        platform::installServices({.system = &system, .libraries = &libraries});
    }
    ~SkinFilesTest() override
    {
        // Undone in this order: the services go, the attach routine is cleared so the next test's
        // check on it sees only its own install, and the style sheet and palette, which a skin
        // changes for the whole application, go back to plain before HOME is restored.
        platform::installServices({});
        skinAttachRoutine = nullptr;
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
        qputenv("HOME", savedHome_);
    }

    // Where the tests expect the installer to write the kit, below the temporary home.
    QString kitPath() const { return home.filePath(".local/lib/voicenote/SkinH_EL.dll"); }
    QString skinFolder() const { return home.filePath(".cache/voicenote/skins"); }

    // Runs the routine and gives what it wrote to standard error.
    template <typename Routine>
    static std::string saidWhile(Routine routine)
    {
        // Nothing the routine writes to standard error reaches the test log; GetCapturedStderr
        // stops the capture and hands it back.
        testing::internal::CaptureStderr();
        routine();
        return testing::internal::GetCapturedStderr();
    }

    // QTemporaryDir deletes its folder and everything in it when the fixture is destroyed, so each
    // test starts with an empty home.
    QTemporaryDir home;
    qtgui::SystemServices system;
    platform::DlopenLibraries libraries;

private:
    QByteArray savedHome_;
};

ino_t inodeOf(const QString &path)
{
    // The status starts zeroed, so a path that cannot be read gives inode 0; a file replaced by a
    // new one gets another inode even with the same bytes.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_ino;
}

TEST_F(SkinFilesTest, TheKitIsWrittenWholeOnceLeftAloneAfterAndWrittenAgainWhenDeleted)
{
    installSkinKit();
    const QByteArray written = contentsOf(kitPath());
    // The written file has the full length of the kit the build carries, not a part of it.
    EXPECT_EQ(written.size(), 704620);
    EXPECT_EQ(written, contentsOf(VOICENOTE_CARRIED_DIR "/SkinH_EL.dll"));
    EXPECT_TRUE(skinAttachRoutine);

    // Inode and modification time together show that a second install neither replaced the file
    // nor wrote into it.
    const ino_t first = inodeOf(kitPath());
    const QDateTime modified = QFileInfo(kitPath()).lastModified();
    installSkinKit();
    EXPECT_EQ(inodeOf(kitPath()), first);
    EXPECT_EQ(QFileInfo(kitPath()).lastModified(), modified);

    // Once the file is gone, the next install writes the same bytes again and binds the routine
    // from them.
    ASSERT_TRUE(QFile::remove(kitPath()));
    installSkinKit();
    EXPECT_EQ(contentsOf(kitPath()), written);
    EXPECT_TRUE(skinAttachRoutine);
}

TEST_F(SkinFilesTest, TheCarriedSkinsAreWrittenUnderTheirNamesAndLengths)
{
    // The 22 skins in menu order with their byte lengths, so menu number 1 is aero and number 22
    // is xmp.
    const std::pair<const char *, qint64> catalogue[] = {
        {"aero", 51816},      {"asus", 15923},     {"black", 25848},   {"compact", 41877},  {"darkroyale", 37885},
        {"dogmax", 32396},    {"elegance", 30525}, {"enjoy", 31848},   {"gem", 29134},      {"hlong", 98953},
        {"homestead", 57181}, {"insomnia", 55708}, {"itunes", 114355}, {"longhorn", 69948}, {"office2007", 30470},
        {"ouframe", 53028},   {"pixos", 48575},    {"qq2008", 18188},  {"royale", 37806},   {"storm", 37775},
        {"wish", 53108},      {"xmp", 38082},
    };
    installSkinKit();
    // Applying each skin by its menu number is what writes its file into the skin folder.
    for (int number = 1; number <= 22; ++number)
        applySkin(number);

    QStringList expected;
    for (const auto &[name, length] : catalogue) {
        const QString file = QString::fromLatin1(name) + QStringLiteral(".she");
        expected << file;
        const QString path = QDir(skinFolder()).filePath(file);
        EXPECT_EQ(QFileInfo(path).size(), length) << name;
        EXPECT_EQ(contentsOf(path), contentsOf(QStringLiteral(VOICENOTE_CARRIED_DIR "/skins/") + file)) << name;
    }
    expected.sort();
    // Both lists sorted by name: the folder holds exactly these files, none missing and none
    // extra.
    EXPECT_EQ(QDir(skinFolder()).entryList(QDir::Files, QDir::Name), expected);
}

TEST_F(SkinFilesTest, TheKitAttachesASkinToTheProgramsWindows)
{
    QPushButton button;
    button.show();
    // The plain window colour and pixels are taken before any kit is installed, as the baseline
    // for the skinned look.
    const QColor plainWindow = button.palette().color(QPalette::Window);
    const QImage plain = button.grab().toImage();

    installSkinKit();
    onSkinMenuItem(18);
    // Handles the events the style change posts, so the palette and the grab below show the
    // skinned button.
    QApplication::processEvents();

    // Menu item 18 gives a style sheet that styles push buttons, and both the palette and the
    // drawn pixels change.
    EXPECT_THAT(qApp->styleSheet().toStdString(), HasSubstr("QPushButton"));
    EXPECT_NE(button.palette().color(QPalette::Window), plainWindow);
    EXPECT_NE(button.grab().toImage(), plain);
}

TEST_F(SkinFilesTest, AKitThatCannotBeUsedLeavesThePlainLookWithOneLine)
{
    const struct {
        const char *what;
        std::function<void(const QString &kit)> prepare;
    } kits[] = {
        {"missing: a folder stands where it would be written", [](const QString &kit) { QDir().mkpath(kit); }},
        {"a file of its name that is no library",
         [](const QString &kit) {
             QDir().mkpath(QFileInfo(kit).path());
             writeFile(kit, "MZ this is not a library");
         }},
        {"cut short",
         [](const QString &kit) {
             QDir().mkpath(QFileInfo(kit).path());
             writeFile(kit, contentsOf(VOICENOTE_CARRIED_DIR "/SkinH_EL.dll").left(4096));
         }},
        {"an empty file",
         [](const QString &kit) {
             QDir().mkpath(QFileInfo(kit).path());
             writeFile(kit, QByteArray());
         }},
        // The loader takes any library of this machine's kind: only the
        // comparison with what the program carries tells these apart.
        {"another build's kit: the same size, one byte of its padding differs",
         [](const QString &kit) {
             QDir().mkpath(QFileInfo(kit).path());
             QByteArray other = contentsOf(VOICENOTE_CARRIED_DIR "/SkinH_EL.dll");
             other.back() = '\1';
             writeFile(kit, other);
         }},
        {"the kit with a byte more at its end",
         [](const QString &kit) {
             QDir().mkpath(QFileInfo(kit).path());
             writeFile(kit, contentsOf(VOICENOTE_CARRIED_DIR "/SkinH_EL.dll") + '\0');
         }},
        {"a library without the attach routine",
         [](const QString &kit) {
             QDir().mkpath(QFileInfo(kit).path());
             QFile::copy(VOICENOTE_SKINLESS_LIBRARY, kit);
         }},
        // Opening a FIFO waits for a writer: start-up would never end.
        {"a FIFO of its name",
         [](const QString &kit) {
             QDir().mkpath(QFileInfo(kit).path());
             ASSERT_EQ(::mkfifo(QFile::encodeName(kit).constData(), 0600), 0);
         }},
        {"a link to a device",
         [](const QString &kit) {
             QDir().mkpath(QFileInfo(kit).path());
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), kit));
         }},
    };
    for (const auto &kit : kits) {
        SCOPED_TRACE(kit.what);
        // Each case gets a home of its own, so a folder, FIFO or link made by one case is never
        // met by the next.
        QTemporaryDir otherHome;
        qputenv("HOME", otherHome.path().toUtf8());
        const QString path = otherHome.filePath(".local/lib/voicenote/SkinH_EL.dll");
        kit.prepare(path);
        // Only a regular file's bytes are kept, to check after the start that the program did not
        // overwrite what it found.
        const QByteArray found = QFileInfo(path).isFile() ? contentsOf(path) : QByteArray();

        // Install and two menu items together must say one line in all: the kit's failure is
        // reported once, not once per skin chosen.
        const std::string said = saidWhile([] {
            installSkinKit();
            onSkinMenuItem(2);
            onSkinMenuItem(18);
        });

        EXPECT_THAT(linesBesidesSaves(said), ElementsAre(HasSubstr("no window skins"))) << said;
        EXPECT_FALSE(skinAttachRoutine);
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(contentsOf(path), found) << "a file of the kit's name is the user's";
        }
        // Menu item 18 still writes qq2008.she even though no kit could be bound.
        EXPECT_TRUE(QFileInfo::exists(otherHome.filePath(".cache/voicenote/skins/qq2008.she")));
    }
}

// Four bytes overwritten in the kit's code once killed every start with an
// illegal instruction before any window; the start runs in a process of its
// own so that such a death fails the test alone.
TEST_F(SkinFilesTest, ADamagedKitIsNotLoadedAndTheStartGoesOn)
{
    // In the threadsafe style the child re-runs the test binary up to this test instead of going
    // on from the parent's state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QByteArray damaged = contentsOf(VOICENOTE_CARRIED_DIR "/SkinH_EL.dll");
    // Four bytes inside the file are overwritten, keeping its length, so only comparing contents
    // can tell it from the carried kit.
    damaged.replace(0x3000, 4, QByteArray(4, '\xff'));
    QDir().mkpath(QFileInfo(kitPath()).path());
    writeFile(kitPath(), damaged);

    // The child exits 0 only when no routine was bound and the style sheet is still empty, and its
    // standard error must name the mismatch.
    EXPECT_EXIT(
        {
            installSkinKit();
            onSkinMenuItem(2);
            std::exit(skinAttachRoutine || !qApp->styleSheet().isEmpty() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "no window skins: .*SkinH_EL.dll is not the library this program carries");
    // Back in the parent, the damaged file is still there byte for byte.
    EXPECT_EQ(contentsOf(kitPath()), damaged) << "the kit's file is the user's";
}

// A skin is read from a regular file only: a FIFO would hold start-up before
// any window, and a device such as /dev/zero never ends. The look stays as
// it was.
TEST_F(SkinFilesTest, ASkinPathThatIsNoRegularFileLeavesTheLookAsItWas)
{
    const struct {
        const char *what;
        std::function<bool(const QString &path)> make;
    } kinds[] = {
        {"a FIFO", [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to a device", [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    };
    // A skin is applied first so the look is not the plain one; the check is that a failed read
    // leaves this look rather than resetting it.
    installSkinKit();
    onSkinMenuItem(18);
    const QString skinned = qApp->styleSheet();
    ASSERT_FALSE(skinned.isEmpty());
    const QString path = QDir(skinFolder()).filePath(QStringLiteral("asus.she"));
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.what);
        // Clears whatever is at the asus path, including the FIFO made by the previous kind,
        // before making this kind.
        QFile::remove(path);
        ASSERT_TRUE(kind.make(path));

        // Item 2 reads asus.she; what it says is captured only to keep it off the test log.
        saidWhile([] { onSkinMenuItem(2); });

        EXPECT_TRUE(qApp->styleSheet() == skinned) << "the look changed";
    }
}

// Nobody but the user can put a library or a skin into the folders.
TEST_F(SkinFilesTest, SpecialFoldersAreTheUsersOwnAndEndInASeparator)
{
    // With the umask at 0 nothing is masked off, so the 0700 checked below comes from the modes
    // the code asks for, not from the process umask.
    const mode_t umask = ::umask(0);
    const Text libraries = system.specialFolder(platform::kLibraryFolder);
    const Text skins = system.specialFolder(platform::kSkinFolder);
    ::umask(umask);

    // Each folder comes back as GBK text that ends in a separator.
    EXPECT_EQ(libraries, gbk::fromUtf8(home.filePath(".local/lib/voicenote/").toStdString()));
    EXPECT_EQ(skins, gbk::fromUtf8(home.filePath(".cache/voicenote/skins/").toStdString()));
    // Every folder made on the way is checked, including .local, .cache and the folders between
    // them.
    for (const QString &folder :
         {home.filePath(".local"), home.filePath(".local/lib"), home.filePath(".local/lib/voicenote"),
          home.filePath(".cache"), home.filePath(".cache/voicenote"), home.filePath(".cache/voicenote/skins")}) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0) << folder.toStdString();
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder.toStdString();
    }
    // Numbers that name no special folder give empty text.
    EXPECT_EQ(system.specialFolder(0), "");
    EXPECT_EQ(system.specialFolder(12), "");
}

mode_t modeOf(const QString &path)
{
    // lstat reads a link's own mode rather than its target's, so a link is never followed while
    // recording or checking modes.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

// The kit is code: it is loaded only from a file that nobody but the user
// could have put there, and the program changes the mode of nothing it did
// not make.
TEST_F(SkinFilesTest, AKitOthersCouldHavePutThereIsNotLoadedAndNothingIsChanged)
{
    const auto kitIn = [](const QString &folder) {
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(VOICENOTE_CARRIED_DIR "/SkinH_EL.dll", folder + "/SkinH_EL.dll"));
    };
    struct Case {
        const char *what;
        // Lays out the library folder below the home, with anything it
        // reaches in the other folder.
        std::function<void(const QString &libraryFolder, const QString &other)> prepare;
        const char *said;
    };
    std::vector<Case> cases = {
        {"the library folder is a link to a folder everybody may write to",
         [&](const QString &libraryFolder, const QString &other) {
             // The other folder is made writable by everybody; the link from the library folder
             // must be refused before it is followed.
             kitIn(other);
             ::chmod(QFile::encodeName(other).constData(), 0777);
             QDir().mkpath(QFileInfo(libraryFolder).path());
             ASSERT_TRUE(QFile::link(other, libraryFolder));
         },
         "is a symbolic link"},
        {"the library folder is a link to a folder of the user's own",
         [&](const QString &libraryFolder, const QString &other) {
             kitIn(other);
             QDir().mkpath(QFileInfo(libraryFolder).path());
             ASSERT_TRUE(QFile::link(other, libraryFolder));
         },
         "is a symbolic link"},
        {"the library folder is one others may write to",
         [&](const QString &libraryFolder, const QString &) {
             kitIn(libraryFolder);
             ::chmod(QFile::encodeName(libraryFolder).constData(), 0777);
         },
         "is not the user's own folder"},
        {"the library folder is one the user's group may write to",
         [&](const QString &libraryFolder, const QString &) {
             kitIn(libraryFolder);
             ::chmod(QFile::encodeName(libraryFolder).constData(), 0770);
         },
         "is not the user's own folder"},
        {"the kit's path is a link to the kit",
         [&](const QString &libraryFolder, const QString &other) {
             kitIn(other);
             QDir().mkpath(libraryFolder);
             ASSERT_TRUE(QFile::link(other + "/SkinH_EL.dll", libraryFolder + "/SkinH_EL.dll"));
         },
         "is a symbolic link"},
        {"the kit's path is a link to nothing",
         [&](const QString &libraryFolder, const QString &other) {
             QDir().mkpath(libraryFolder);
             ASSERT_TRUE(QFile::link(other + "/SkinH_EL.dll", libraryFolder + "/SkinH_EL.dll"));
         },
         "is a symbolic link"},
    };
    // Giving a folder to another user needs root, so this case runs only when the tests run as
    // root.
    if (::geteuid() == 0) {
        cases.push_back({"the library folder belongs to another user",
                         [&](const QString &libraryFolder, const QString &) {
                             kitIn(libraryFolder);
                             ::chmod(QFile::encodeName(libraryFolder).constData(), 0755);
                             ASSERT_EQ(::chown(QFile::encodeName(libraryFolder).constData(), 65534, 65534), 0);
                         },
                         "is not the user's own folder"});
    }
    for (const Case &kit : cases) {
        SCOPED_TRACE(kit.what);
        QTemporaryDir otherHome;
        QTemporaryDir other;
        qputenv("HOME", otherHome.path().toUtf8());
        const QString libraryFolder = otherHome.filePath(".local/lib/voicenote");
        kit.prepare(libraryFolder, other.path());
        const QStringList paths = {libraryFolder, libraryFolder + "/SkinH_EL.dll", other.path(),
                                   other.filePath("SkinH_EL.dll")};
        // Mode and contents of all four paths are recorded before the start; a link's contents are
        // recorded as empty so nothing is read through it.
        std::vector<std::pair<mode_t, QByteArray>> before;
        for (const QString &path : paths)
            before.emplace_back(modeOf(path), QFileInfo(path).isSymLink() ? QByteArray() : contentsOf(path));

        const std::string said = saidWhile([] {
            installSkinKit();
            onSkinMenuItem(2);
        });

        // The single line must name both the failure and the reason this case gives.
        EXPECT_THAT(linesBesidesSaves(said), ElementsAre(AllOf(HasSubstr("no window skins"), HasSubstr(kit.said))))
            << said;
        EXPECT_FALSE(skinAttachRoutine);
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
        // Nothing made, changed or written through a link, in either folder.
        for (size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(paths[i].toStdString());
            EXPECT_EQ(modeOf(paths[i]), before[i].first);
            EXPECT_EQ(QFileInfo(paths[i]).isSymLink() ? QByteArray() : contentsOf(paths[i]), before[i].second);
        }
    }
}

// A skin is data, not code: the skins are written into and read from a skin
// folder that others may write to as the user left it, but never written
// through a link at a skin's path, which another user may have placed.
TEST_F(SkinFilesTest, ASkinFolderOthersMayWriteToIsLeftAsItIsAndStillUsed)
{
    // The skin folder is made writable by everybody before the program first touches it.
    QDir().mkpath(skinFolder());
    ::chmod(QFile::encodeName(skinFolder()).constData(), 0777);

    installSkinKit();
    onSkinMenuItem(18);

    // The program leaves that mode as it found it and still writes and uses the skin there.
    EXPECT_EQ(modeOf(skinFolder()), 0777u);
    EXPECT_TRUE(QFileInfo(QDir(skinFolder()).filePath("qq2008.she")).isFile());
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
}

TEST_F(SkinFilesTest, NoSkinIsWrittenThroughALinkAtItsPath)
{
    QTemporaryDir other;
    QDir().mkpath(skinFolder());
    const QString link = QDir(skinFolder()).filePath("qq2008.she");
    // The link's target does not exist yet, so any write through the link would create it.
    ASSERT_TRUE(QFile::link(other.filePath("target"), link));
    installSkinKit();

    saidWhile([] { onSkinMenuItem(18); });

    // The link is still a link, its target was never made, and the look stays plain because no
    // skin could be read.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(other.filePath("target")));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

} // namespace
