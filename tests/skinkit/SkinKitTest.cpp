/*
 * Tests the skinning kit, loaded through DlopenLibraries, and the loader itself. SkinKitTest binds
 * the kit's attach routine through carriedkit::attachRoutine. It writes skin files into its own
 * temporary folder under GBK paths, each a header comment of key: value lines followed by a Qt
 * style sheet. It then checks the application's style sheet and palette after each attach, and
 * TearDown clears the sheet again. DlopenLibrariesTest checks that bindTwoTextRoutine refuses
 * paths that are not full, files that differ from the carried image and libraries without the
 * routine. It also checks that the code run is the code compared, even once the file is replaced
 * or overwritten.
 */
#include "platform/GbkCodec.h"
#include "platform/library/DlopenLibraries.h"
#include "skinkit/SkinFile.h"
#include "tests/skinkit/CarriedKit.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using ::testing::HasSubstr;

namespace {

// The kit's answers.
constexpr int kAttached = 0;
// Answers seen in these tests: kUnreadableFile for a missing or empty path, kNotASkinFile for any
// file whose header or lines the kit rejects, and the last two for a wrong password and a file
// over kMaxSkinFileBytes.
constexpr int kUnreadableFile = 2;
constexpr int kNotASkinFile = 3;
constexpr int kWrongPassword = 4;
constexpr int kTooLarge = 5;

class SkinKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // attachRoutine keeps its result in a function-local static, so only the first test binds
        // the kit; SetUp stops a test when binding failed and prints the loader's reason.
        const platform::BoundRoutine &bound = carriedkit::attachRoutine();
        ASSERT_TRUE(bound.routine) << bound.failure;
        attach = bound.routine;
    }
    // The style sheet belongs to the one QApplication all tests share, so it is emptied to keep
    // one test's skin out of the next.
    void TearDown() override { qApp->setStyleSheet(QString()); }

    // A skin file in the test's folder, under a GBK path.
    Text skinFile(const char *nameUtf8, const QByteArray &contents)
    {
        // The file is written through Qt under its UTF-8 name, and the same path is handed back in
        // GBK, the form the kit takes; a failed open is recorded but the path is still returned.
        const QString path = folder.filePath(QString::fromUtf8(nameUtf8));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return gbk::fromUtf8(path.toStdString());
    }

    static QByteArray skin(const QByteArray &headerLines, const QByteArray &sheet)
    {
        return "/* SkinH_EL skin 1\n" + headerLines + "*/\n" + sheet;
    }

    platform::TwoTextRoutine attach;
    QTemporaryDir folder;
};

TEST_F(SkinKitTest, AttachesTheSheetAndPaletteToWindowsOpenAndMadeLater)
{
    QPushButton before;
    before.show();
    const Text path = skinFile("皮肤.she", skin("window: #102030\nbutton-text: #fedcba\n",
                                                "QPushButton { border: 1px solid #abcdef; }\n/* padding */\n"));

    // An empty password is passed, and this header asks for none.
    EXPECT_EQ(attach(path, ""), kAttached);

    // The sheet comes back exactly, comment included, so everything after the header is applied as
    // written.
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QPushButton { border: 1px solid #abcdef; }\n/* padding */\n"));
    QPushButton after;
    after.show();
    // Palette changes reach open windows through the event loop.
    QApplication::processEvents();
    for (QPushButton *button : {&before, &after}) {
        SCOPED_TRACE(button == &before ? "open before" : "made later");
        EXPECT_EQ(button->palette().color(QPalette::Window), QColor("#102030"));
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor("#fedcba"));
    }
}

TEST_F(SkinKitTest, TheNextSkinReplacesTheLastOneWhole)
{
    // The first skin sets a link colour and a sheet; the second sets neither, and both must be
    // undone rather than kept.
    attach(skinFile("first.she", skin("window: #102030\nlink: #ff0000\n", "QLabel { color: #123456; }")), "");
    EXPECT_EQ(attach(skinFile("second.she", skin("window: #405060\n", "")), ""), kAttached);

    EXPECT_EQ(qApp->styleSheet(), QString());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#405060"));
    // A colour the second skin does not give is the style's own again.
    EXPECT_EQ(QApplication::palette().color(QPalette::Link), qApp->style()->standardPalette().color(QPalette::Link));
}

// Whatever is wrong with the file, the look stays as it was.
TEST_F(SkinKitTest, ANonSkinFileChangesNothing)
{
    // A good skin goes on first so that each bad file can be seen to leave its sheet and window
    // colour in place.
    attach(skinFile("good.she", skin("window: #102030\n", "QLabel { color: #123456; }")), "");
    const struct {
        const char *what;
        QByteArray contents;
        int answer;
    } files[] = {
        {"a style sheet without the header", "QLabel { color: red; }", kNotASkinFile},
        {"a header that never ends", "/* SkinH_EL skin 1\nwindow: #000000\n", kNotASkinFile},
        {"a colour that is none", skin("window: not-a-colour\n", ""), kNotASkinFile},
        {"a line that is no key and value", skin("window #000000\n", ""), kNotASkinFile},
        {"another kit's version", "/* SkinH_EL skin 2\n*/\n", kNotASkinFile},
        {"an empty file", "", kNotASkinFile},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.what);
        EXPECT_EQ(attach(skinFile("bad.she", file.contents), ""), file.answer);
        EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QLabel { color: #123456; }"));
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#102030"));
    }
    // A path to nothing and an empty path both give kUnreadableFile, not kNotASkinFile.
    EXPECT_EQ(attach(gbk::fromUtf8(folder.filePath("missing.she").toStdString()), ""), kUnreadableFile);
    EXPECT_EQ(attach("", ""), kUnreadableFile);
}

// A skin file larger than any is not read whole: a huge one took seconds and
// a gigabyte at every start. It is not applied, and one line says why.
TEST_F(SkinKitTest, ASkinFileLargerThanAnyIsNotApplied)
{
    const QByteArray header = skin("window: #102030\n", "QLabel { color: #123456; }\n/*");
    const auto ofSize = [&](size_t size) {
        return header + QByteArray(static_cast<qsizetype>(size) - header.size() - 2, 'x') + "*/";
    };
    const Text largest = skinFile("largest.she", ofSize(skinkit::kMaxSkinFileBytes));
    const Text larger = skinFile("larger.she", ofSize(skinkit::kMaxSkinFileBytes + 1));

    // stderr is captured so the refusal can be checked as exactly one line naming the file.
    testing::internal::CaptureStderr();
    const int answer = attach(larger, "");
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(answer, kTooLarge);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(said, HasSubstr("larger.she"));
    // A file of exactly kMaxSkinFileBytes is still applied, so the limit is inclusive.
    EXPECT_EQ(attach(largest, ""), kAttached);
    EXPECT_TRUE(qApp->styleSheet().startsWith(QStringLiteral("QLabel { color: #123456; }")));
}

TEST_F(SkinKitTest, KeysItDoesNotKnowAreNotes)
{
    // Unknown keys and a blank line are accepted inside the header, and the window colour after
    // them still applies.
    EXPECT_EQ(attach(skinFile("notes.she", skin("name: notes\nmade-by: someone\n\nwindow: #102030\n", "")), ""),
              kAttached);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#102030"));
}

TEST_F(SkinKitTest, ASkinThatAsksForAPasswordOpensOnlyWithIt)
{
    const QByteArray password = QByteArray::fromStdString(gbk::fromUtf8("口令"));
    // The header holds the lowercase hex SHA-256 of the password's GBK bytes, which is what the
    // kit checks a given password against.
    const QByteArray hash = QCryptographicHash::hash(password, QCryptographicHash::Sha256).toHex();
    const Text locked = skinFile("locked.she", skin("password-sha256: " + hash + "\n", "QLabel { color: #654321; }"));

    EXPECT_EQ(attach(locked, ""), kWrongPassword);
    // A password that differs in one character is refused just as an empty one is, and the sheet
    // stays empty.
    EXPECT_EQ(attach(locked, gbk::fromUtf8("口今")), kWrongPassword);
    EXPECT_EQ(qApp->styleSheet(), QString());
    EXPECT_EQ(attach(locked, password.toStdString()), kAttached);
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QLabel { color: #654321; }"));
}

TEST_F(SkinKitTest, ASkinThatAsksForNoPasswordTakesAnyOrNone)
{
    const Text open = skinFile("open.she", skin("", "QLabel { color: #654321; }"));
    EXPECT_EQ(attach(open, "whatever"), kAttached);
    EXPECT_EQ(attach(open, ""), kAttached);
}

// Libraries are loaded by their full path alone: a bare file name must not
// reach whatever library of that name the loader's search would find.
class DlopenLibrariesTest : public ::testing::Test {
protected:
    // Builds a full path inside the folder, in GBK as bindTwoTextRoutine takes it.
    static Text pathIn(const QTemporaryDir &folder, const char *name)
    {
        return gbk::fromUtf8(folder.filePath(QString::fromUtf8(name)).toStdString());
    }

    platform::DlopenLibraries libraries;
    // The carried image that each bind compares the file on disk against.
    const ByteSet kit = carriedkit::image();
};

TEST_F(DlopenLibrariesTest, ABareOrRelativeFileNameIsNotSearchedFor)
{
    QTemporaryDir folder;
    const std::filesystem::path here = std::filesystem::current_path();
    // The working folder becomes the temporary one, with real copies of the kit at SkinH_EL.dll
    // and lib/SkinH_EL.dll, so any search or relative lookup would find a kit; every name must
    // still be refused.
    std::filesystem::current_path(folder.path().toStdString());
    carriedkit::copyInto(folder);
    QDir().mkdir(QStringLiteral("lib"));
    carriedkit::copyInto(folder, QStringLiteral("lib/SkinH_EL.dll"));

    for (const char *name : {"SkinH_EL.dll", "./SkinH_EL.dll", "lib/SkinH_EL.dll", ""}) {
        SCOPED_TRACE(name);
        platform::BoundRoutine bound = libraries.bindTwoTextRoutine(name, kit, "SkinH_Attach_Ex");
        EXPECT_FALSE(bound.routine);
        EXPECT_THAT(bound.failure, HasSubstr("not a full path"));
    }
    // Restores the working folder for the tests that follow.
    std::filesystem::current_path(here);
}

TEST_F(DlopenLibrariesTest, SaysWhyALibraryOrItsRoutineCannotBeBound)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("notALibrary.dll")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    QFile skinless(QStringLiteral(VOICENOTE_SKINLESS_LIBRARY));
    ASSERT_TRUE(skinless.open(QIODevice::ReadOnly));
    const QByteArray skinlessBytes = skinless.readAll();
    // Each case is paired with the image its file holds where one exists, so the comparison passes
    // and the next step fails. The cases are a missing file, a file that is no library, a library
    // without SkinH_Attach_Ex, and the real kit asked for a routine it lacks.
    QFile::copy(QStringLiteral(VOICENOTE_SKINLESS_LIBRARY), folder.filePath(QStringLiteral("skinless.dll")));
    const struct {
        Text path;
        ByteSet image;
        const char *routine;
        const char *said;
    } cases[] = {
        {pathIn(folder, "missing.dll"), kit, "SkinH_Attach_Ex", "missing.dll"},
        {pathIn(folder, "notALibrary.dll"), "not a library", "SkinH_Attach_Ex", "notALibrary.dll"},
        {pathIn(folder, "skinless.dll"), ByteSet(skinlessBytes.constData(), size_t(skinlessBytes.size())),
         "SkinH_Attach_Ex", "has no routine SkinH_Attach_Ex"},
        {carriedkit::copyInto(folder), kit, "SkinH_Detach", "has no routine SkinH_Detach"},
    };
    for (const auto &bind : cases) {
        SCOPED_TRACE(bind.path);
        platform::BoundRoutine bound = libraries.bindTwoTextRoutine(bind.path, bind.image, bind.routine);
        EXPECT_FALSE(bound.routine);
        EXPECT_THAT(bound.failure, HasSubstr(bind.said));
    }
}

// A library is loaded only when it holds, byte for byte, the image the
// program carries: the loader would map one cut short and fault on the
// first missing page, and run whatever code a damaged one holds.
TEST_F(DlopenLibrariesTest, OnlyTheImageGivenIsLoaded)
{
    QTemporaryDir folder;
    const QByteArray image(kit.data(), static_cast<qsizetype>(kit.size()));
    const struct {
        const char *what;
        QByteArray contents;
    } files[] = {
        {"cut short to its headers", image.left(64)},
        {"cut short within its code", image.left(20000)},
        {"four bytes of its code overwritten", QByteArray(image).replace(0x3000, 4, QByteArray(4, '\xff'))},
        {"a byte more at its end", image + '\0'},
        {"empty", QByteArray()},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.what);
        QFile other(folder.filePath(QStringLiteral("other.dll")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        other.write(file.contents);
        other.close();

        platform::BoundRoutine bound =
            libraries.bindTwoTextRoutine(pathIn(folder, "other.dll"), kit, "SkinH_Attach_Ex");
        EXPECT_FALSE(bound.routine);
        EXPECT_THAT(bound.failure, HasSubstr("other.dll is not the library this program carries"));
    }
}

// Another file put in the place of the one compared, before the loader
// opens it, is never loaded: the loader is handed the file compared.
TEST_F(DlopenLibrariesTest, TheFileComparedIsTheFileLoaded)
{
    QTemporaryDir folder;
    const Text path = carriedkit::copyInto(folder);
    const QString utf8Path = QString::fromStdString(gbk::toUtf8(path));
    // The callback replaces the file at the path with the skinless library, which has no
    // SkinH_Attach_Ex. A bind that reopened the path afterwards would fail, so success with the
    // kit's answer shows the loader got the very file compared.
    platform::DlopenLibraries swapping([&] {
        QFile::remove(utf8Path);
        QFile::copy(QStringLiteral(VOICENOTE_SKINLESS_LIBRARY), utf8Path);
    });

    platform::BoundRoutine bound = swapping.bindTwoTextRoutine(path, kit, "SkinH_Attach_Ex");

    ASSERT_TRUE(bound.routine) << bound.failure;
    EXPECT_EQ(bound.routine(gbk::fromUtf8("/nonexistent/皮肤.she"), ""), kUnreadableFile);
}

// The code that runs is the code compared, also once the file has been
// overwritten in place: the loader maps a file's pages as the file holds
// them at each touch. Run in a process of its own, as a change there would
// kill it.
TEST_F(DlopenLibrariesTest, ALoadedLibraryRunsOnAsComparedWhateverBecomesOfItsFile)
{
    // The threadsafe style runs the death test in a fresh run of the test binary instead of
    // forking this process as it stands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir folder;
    const Text path = carriedkit::copyInto(folder);
    const auto overwriteAndCall = [&] {
        platform::BoundRoutine bound = libraries.bindTwoTextRoutine(path, kit, "SkinH_Attach_Ex");
        // Exit codes tell the steps apart: 2 means the bind failed, 3 means the file could not be
        // opened or sought, and 1 means the routine answered wrongly. 0 means it still gave
        // kUnreadableFile after every byte past the first 4096 was overwritten with 0xff.
        if (!bound.routine)
            std::exit(2);
        QFile file(QString::fromStdString(gbk::toUtf8(path)));
        if (!file.open(QIODevice::ReadWrite) || !file.seek(4096))
            std::exit(3);
        file.write(QByteArray(static_cast<qsizetype>(kit.size()) - 4096, '\xff'));
        file.close();
        std::exit(bound.routine(gbk::fromUtf8("/nonexistent/皮肤.she"), "") == kUnreadableFile ? 0 : 1);
    };

    // The empty pattern accepts any stderr, so only the exit code decides.
    EXPECT_EXIT(overwriteAndCall(), ::testing::ExitedWithCode(0), "");
}

TEST_F(DlopenLibrariesTest, TheBoundRoutineGetsBothTextsZeroTerminated)
{
    QTemporaryDir folder;
    platform::BoundRoutine bound = libraries.bindTwoTextRoutine(carriedkit::copyInto(folder), kit, "SkinH_Attach_Ex");
    ASSERT_TRUE(bound.routine) << bound.failure;
    // A successful bind leaves failure empty.
    EXPECT_TRUE(bound.failure.empty());
    // The kit answers that it could not read the file it was given.
    EXPECT_EQ(bound.routine(gbk::fromUtf8("/nonexistent/皮肤.she"), ""), kUnreadableFile);
}

} // namespace
