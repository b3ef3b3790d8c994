#include "platform/GbkCodec.h"
#include "platform/library/DlopenLibraries.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using ::testing::HasSubstr;

namespace {

// The kit as the program carries it: the padded library the build made.
const Text kKitImage = VOICENOTE_CARRIED_DIR "/SkinH_EL.dll";

// The kit's answers.
constexpr int kAttached = 0;
constexpr int kUnreadableFile = 2;
constexpr int kNotASkinFile = 3;
constexpr int kWrongPassword = 4;

class SkinKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::BoundRoutine bound = libraries.bindTwoTextRoutine(kKitImage, "SkinH_Attach_Ex");
        ASSERT_TRUE(bound.routine) << bound.failure;
        attach = bound.routine;
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    // A skin file in the test's folder, under a GBK path.
    Text skinFile(const char *nameUtf8, const QByteArray &contents)
    {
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

    platform::DlopenLibraries libraries;
    platform::TwoTextRoutine attach;
    QTemporaryDir folder;
};

TEST_F(SkinKitTest, AttachesTheSheetAndPaletteToWindowsOpenAndMadeLater)
{
    QPushButton before;
    before.show();
    const Text path = skinFile("皮肤.she", skin("window: #102030\nbutton-text: #fedcba\n",
                                                "QPushButton { border: 1px solid #abcdef; }\n/* padding */\n"));

    EXPECT_EQ(attach(path, ""), kAttached);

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
    EXPECT_EQ(attach(gbk::fromUtf8(folder.filePath("missing.she").toStdString()), ""), kUnreadableFile);
    EXPECT_EQ(attach("", ""), kUnreadableFile);
}

TEST_F(SkinKitTest, KeysItDoesNotKnowAreNotes)
{
    EXPECT_EQ(attach(skinFile("notes.she", skin("name: notes\nmade-by: someone\n\nwindow: #102030\n", "")), ""),
              kAttached);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#102030"));
}

TEST_F(SkinKitTest, ASkinThatAsksForAPasswordOpensOnlyWithIt)
{
    const QByteArray password = QByteArray::fromStdString(gbk::fromUtf8("口令"));
    const QByteArray hash = QCryptographicHash::hash(password, QCryptographicHash::Sha256).toHex();
    const Text locked = skinFile("locked.she", skin("password-sha256: " + hash + "\n", "QLabel { color: #654321; }"));

    EXPECT_EQ(attach(locked, ""), kWrongPassword);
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
    platform::DlopenLibraries libraries;
};

TEST_F(DlopenLibrariesTest, ABareOrRelativeFileNameIsNotSearchedFor)
{
    QTemporaryDir folder;
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder.path().toStdString());
    QFile::copy(QString::fromStdString(kKitImage), QStringLiteral("SkinH_EL.dll"));
    QDir().mkdir(QStringLiteral("lib"));
    QFile::copy(QString::fromStdString(kKitImage), QStringLiteral("lib/SkinH_EL.dll"));

    for (const char *name : {"SkinH_EL.dll", "./SkinH_EL.dll", "lib/SkinH_EL.dll", ""}) {
        SCOPED_TRACE(name);
        platform::BoundRoutine bound = libraries.bindTwoTextRoutine(name, "SkinH_Attach_Ex");
        EXPECT_FALSE(bound.routine);
        EXPECT_THAT(bound.failure, HasSubstr("not a full path"));
    }
    std::filesystem::current_path(here);
}

TEST_F(DlopenLibrariesTest, SaysWhyALibraryOrItsRoutineCannotBeBound)
{
    QTemporaryDir folder;
    const QString notALibrary = folder.filePath(QStringLiteral("SkinH_EL.dll"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    const struct {
        Text path;
        const char *routine;
        const char *said;
    } cases[] = {
        {gbk::fromUtf8(folder.filePath("missing.dll").toStdString()), "SkinH_Attach_Ex", "missing.dll"},
        {gbk::fromUtf8(notALibrary.toStdString()), "SkinH_Attach_Ex", "SkinH_EL.dll"},
        {VOICENOTE_SKINLESS_LIBRARY, "SkinH_Attach_Ex", "has no routine SkinH_Attach_Ex"},
        {kKitImage, "SkinH_Detach", "has no routine SkinH_Detach"},
    };
    for (const auto &bind : cases) {
        SCOPED_TRACE(bind.path);
        platform::BoundRoutine bound = libraries.bindTwoTextRoutine(bind.path, bind.routine);
        EXPECT_FALSE(bound.routine);
        EXPECT_THAT(bound.failure, HasSubstr(bind.said));
    }
}

// The loader maps a library's segments from the file without checking that
// the file holds them; a library cut short would fault the program as soon as
// a missing page is touched.
TEST_F(DlopenLibrariesTest, ALibraryCutShortIsRefusedNotLoaded)
{
    QTemporaryDir folder;
    QFile image(QString::fromStdString(kKitImage));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    const QByteArray kit = image.readAll();
    for (int length : {16, 64, 1000, 4096, 20000}) {
        SCOPED_TRACE(length);
        const QString path = folder.filePath(QStringLiteral("cut%1.dll").arg(length));
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(kit.left(length));
        cut.close();

        platform::BoundRoutine bound =
            libraries.bindTwoTextRoutine(gbk::fromUtf8(path.toStdString()), "SkinH_Attach_Ex");
        EXPECT_FALSE(bound.routine);
        EXPECT_THAT(bound.failure, HasSubstr(path.toStdString()));
    }
}

TEST_F(DlopenLibrariesTest, TheBoundRoutineGetsBothTextsZeroTerminated)
{
    platform::BoundRoutine bound = libraries.bindTwoTextRoutine(kKitImage, "SkinH_Attach_Ex");
    ASSERT_TRUE(bound.routine) << bound.failure;
    EXPECT_TRUE(bound.failure.empty());
    // The kit answers that it could not read the file it was given.
    EXPECT_EQ(bound.routine(gbk::fromUtf8("/nonexistent/皮肤.she"), ""), kUnreadableFile);
}

} // namespace
