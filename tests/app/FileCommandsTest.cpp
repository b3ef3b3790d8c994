/*
 * Checks new, open, save and save-as on the fake platform. Each test scripts the file dialog's
 * answers and the message boxes' answers, then chooses a menu item. It then inspects the fake file
 * map, the editor text, currentFileName and the logged calls. Parameterised suites repeat the
 * failure checks over every way of saving.
 */
#include "FakePlatform.h"

#include "app/Globals.h"
#include "app/MainWindow.h"
#include "platform/GbkCodec.h"

using platform::MessageAnswer;
using ::testing::ElementsAre;

namespace {

using Answer = fake::CommonDialog::Answer;

// A confirmed dialog answer naming path. kCancelled is a refused answer, and chosen("") is a
// confirmed answer with no name.
Answer chosen(const Text &path) { return Answer{true, path}; }
const Answer kCancelled{false, ""};

class FileCommandsTest : public FakePlatformTest {
protected:
    FileCommandsTest() { gui.bindings = mainWindowBindings(); }

    // Puts the file into the fake file system before answering the open dialog with its path. The
    // editor then holds contents and currentFileName is path.
    void openFile(const Text &path, const ByteSet &contents)
    {
        system.files[path] = contents;
        gui.commonDialogControl.answers.push_back(chosen(path));
        gui.chooseMenuItem("打开");
    }
};

TEST_F(FileCommandsTest, NewWithAnEmptyEditorAsksNothing)
{
    gui.chooseMenuItem("新建");
    // Nothing is in the editor, so no question, dialog or write happens.
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(FileCommandsTest, NewAnsweredNoOrCancelledWritesNothing)
{
    gui.editorControl.content = "draft";
    // The first 新建 is answered No. The second is answered Yes, which leads to a save dialog that
    // is cancelled.
    gui.scriptedAnswers = {MessageAnswer::No, MessageAnswer::Yes};
    gui.commonDialogControl.answers = {kCancelled};
    gui.chooseMenuItem("新建");
    gui.chooseMenuItem("新建");
    EXPECT_THAT(log.calls, ElementsAre("messageBox 您还没保存!请问您要进行保存吗?",
                                       "messageBox 您还没保存!请问您要进行保存吗?", "openCommonDialog save"));
    EXPECT_THAT(gui.messageButtons, ElementsAre(platform::MessageButtons::YesNo, platform::MessageButtons::YesNo));
    // Neither way writes a file, and 新建 never clears the text.
    EXPECT_TRUE(system.files.empty());
    EXPECT_EQ(gui.editorControl.content, "draft");
}

TEST_F(FileCommandsTest, NewSavesButKeepsTheTextAndTheOpenedFile)
{
    // Opened first, so there is a current file that 新建 must not replace.
    openFile("/a.txt", "old");
    gui.editorControl.content = "new text";
    gui.scriptedAnswers = {MessageAnswer::Yes};
    gui.commonDialogControl.answers = {chosen("/b.txt")};
    gui.chooseMenuItem("新建");
    // 新建 answered Yes saves through the dialog to the new path, not to the opened file, and keeps
    // the text.
    EXPECT_EQ(system.files["/b.txt"], "new text");
    EXPECT_EQ(gui.editorControl.content, "new text");

    gui.chooseMenuItem("保存");
    // 保存 still targets the file that was opened.
    EXPECT_EQ(system.files["/a.txt"], "new text");
}

TEST_F(FileCommandsTest, OpenLoadsTheBytesAndRemembersThePath)
{
    const ByteSet gbkBytes = gbkText("第一行\r\n第二行");
    openFile(gbkText("/笔记.txt"), gbkBytes);
    // The bytes arrive unconverted, with GBK and CRLF kept.
    EXPECT_EQ(gui.editorControl.content, gbkBytes);
    EXPECT_EQ(currentFileName, gbkText("/笔记.txt"));
    EXPECT_EQ(gui.commonDialogControl.kind, platform::DialogKind::Open);
}

TEST_F(FileCommandsTest, OpeningAnEmptyFileEmptiesTheEditor)
{
    gui.editorControl.content = "before";
    // An empty file still counts as a success: the editor empties and the path is taken.
    openFile("/empty.txt", "");
    EXPECT_EQ(gui.editorControl.content, "");
    EXPECT_EQ(currentFileName, "/empty.txt");
}

TEST_F(FileCommandsTest, CancelledOrNamelessOpenChangesNothing)
{
    openFile("/a.txt", "kept");
    // A cancel and then a confirmed answer with no path. Both leave the earlier file in place.
    gui.commonDialogControl.answers = {kCancelled, chosen("")};
    gui.chooseMenuItem("打开");
    gui.chooseMenuItem("打开");
    EXPECT_EQ(gui.editorControl.content, "kept");
    EXPECT_EQ(currentFileName, "/a.txt");
}

TEST_F(FileCommandsTest, UnreadableFileIsReportedAndChangesNothing)
{
    openFile("/a.txt", "kept");
    // The file exists but cannot be read, so the failure comes from reading, not from a missing
    // file.
    system.files["/locked.txt"] = "secret";
    system.unreadable.insert("/locked.txt");
    gui.scriptedAnswers = {MessageAnswer::Ok};
    gui.commonDialogControl.answers = {chosen("/locked.txt")};
    gui.chooseMenuItem("打开");

    // Only the failure message shows, with a lone OK button.
    EXPECT_THAT(log.matching("messageBox"), ElementsAre("messageBox 打开文件失败!"));
    EXPECT_THAT(gui.messageButtons, ElementsAre(platform::MessageButtons::Ok));
    EXPECT_EQ(gui.editorControl.content, "kept");
    EXPECT_EQ(currentFileName, "/a.txt");
}

TEST_F(FileCommandsTest, SaveWithoutAnOpenedFileAsksEveryTime)
{
    gui.editorControl.content = "text";
    // Two answers are needed, since each save without an opened file opens the dialog again.
    gui.commonDialogControl.answers = {chosen("/x.txt"), chosen("/y.txt")};
    gui.chooseMenuItem("保存");
    gui.chooseMenuItem("保存");
    EXPECT_THAT(log.matching("openCommonDialog"), ElementsAre("openCommonDialog save", "openCommonDialog save"));
    EXPECT_EQ(system.files["/x.txt"], "text");
    EXPECT_EQ(system.files["/y.txt"], "text");
    // Saving never makes the chosen path the current file.
    EXPECT_TRUE(currentFileName.empty());
}

TEST_F(FileCommandsTest, SaveAfterOpenWritesTheOpenedFileEvenAfterSaveAs)
{
    openFile("/a.txt", "old");
    gui.editorControl.content = "edited";
    gui.commonDialogControl.answers = {chosen("/copy.txt")};
    // 保存到... writes the copy but keeps /a.txt as the current file.
    gui.chooseMenuItem("保存到...");
    // Clears the log so only the next save's calls are checked: one write and no dialog.
    log.calls.clear();
    gui.chooseMenuItem("保存");

    EXPECT_THAT(log.calls, ElementsAre("writeFile /a.txt"));
    EXPECT_EQ(system.files["/a.txt"], "edited");
    EXPECT_EQ(system.files["/copy.txt"], "edited");
}

TEST_F(FileCommandsTest, SavingAnEmptyEditorWritesAnEmptyFile)
{
    gui.commonDialogControl.answers = {chosen("/empty.txt")};
    gui.chooseMenuItem("保存到...");
    // Checked with count first, because files[] on a missing path would insert an empty entry and
    // pass by itself.
    ASSERT_TRUE(system.files.count("/empty.txt"));
    EXPECT_EQ(system.files["/empty.txt"], "");
}

// Every way of saving: the menu item, whether a file was opened before (so
// that "保存" needs no dialog), and whether "新建" asks first.
struct SaveCase {
    // Names the test instance in gtest's output.
    const char *label;
    const char *item;
    bool afterOpen;
    bool asksFirst;
};

class SaveWaysTest : public FileCommandsTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    // Sets up one save. After an open, the target is the opened /readonly.txt holding old;
    // otherwise the dialog names dialogAnswer. A Yes is queued for 新建's question, then an OK for a
    // failure message.
    void save(const Text &dialogAnswer)
    {
        const SaveCase &c = GetParam();
        if (c.afterOpen)
            openFile("/readonly.txt", "old");
        else
            gui.commonDialogControl.answers = {chosen(dialogAnswer)};
        gui.editorControl.content = "text";
        if (c.asksFirst)
            gui.scriptedAnswers.push_back(MessageAnswer::Yes);
        // Queued even when no failure message appears; it then goes unused.
        gui.scriptedAnswers.push_back(MessageAnswer::Ok);
        gui.chooseMenuItem(c.item);
    }
};

TEST_P(SaveWaysTest, UnwritableFileIsReportedAndKeptAsItWas)
{
    // Marked before saving, so whichever way is taken, the write to this path fails.
    system.unwritable.insert("/readonly.txt");
    save("/readonly.txt");

    EXPECT_EQ(log.matching("messageBox").back(), "messageBox 保存文件失败!");
    EXPECT_EQ(gui.messageButtons.back(), platform::MessageButtons::Ok);
    // After an open, the old contents survive. Otherwise no file is created at all.
    if (GetParam().afterOpen)
        EXPECT_EQ(system.files["/readonly.txt"], "old");
    else
        EXPECT_EQ(system.files.count("/readonly.txt"), 0u);
}

const SaveCase kSaveWays[] = {{"SaveAfterOpen", "保存", true, false},
                              {"SaveWithoutOpen", "保存", false, false},
                              {"SaveAs", "保存到...", false, false},
                              {"NewAnsweredYes", "新建", false, true}};

INSTANTIATE_TEST_SUITE_P(Ways, SaveWaysTest, ::testing::ValuesIn(kSaveWays),
                         [](const auto &info) { return std::string(info.param.label); });

class SaveDialogTest : public SaveWaysTest {};

TEST_P(SaveDialogTest, NamelessChoiceWritesNothingAndSaysNothing)
{
    save("");
    EXPECT_TRUE(log.matching("writeFile").empty());
    // Only 新建's own question shows; a nameless choice raises no failure message.
    EXPECT_EQ(log.matching("messageBox").size(), GetParam().asksFirst ? 1u : 0u);
}

// Skips SaveAfterOpen, the first entry. 保存 after an open shows no dialog, so a nameless answer
// cannot occur there.
INSTANTIATE_TEST_SUITE_P(Ways, SaveDialogTest, ::testing::ValuesIn(kSaveWays + 1, kSaveWays + 4),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
