/*
 * Drives the real Qt main window through installed platform services. init installs the GUI
 * runtime and system services, loads the main window, waits for it to show and focuses the editor
 * found by object name; cleanup installs an empty set. Each test sends typed characters as key
 * events to the QPlainTextEdit, then checks the widget, status bar parts, the app-side editor text
 * as GBK bytes, the clipboard or a written file. Helpers pick menu actions by caption, set
 * selections in widget character positions and read status parts by object name.
 */
#include "QtGuiRuntime.h"
#include "QtMainWindow.h"
#include "QtStatusPart.h"
#include "QtSystemServices.h"
#include "QtText.h"
#include "app/EditorCommands.h"
#include "app/MainWindow.h"
#include "platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// Typing Chinese into the real editor: the status bar follows every change,
// and the edit commands see selections in GBK bytes.
class TypingTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Services go in before the window loads, and cleanup replaces them with an empty set so
        // no test sees the previous test's runtime.
        platform::installServices({&gui_, nullptr, &system_});
        platform::WindowBindings bindings = mainWindowBindings();
        bindings.created = nullptr; // no speech here
        gui_.loadStartWindow(platform::WindowId::Main, bindings);
        // Key events and focus only reach the editor once the window is actually shown.
        QVERIFY(QTest::qWaitForWindowExposed(gui_.mainWindowWidget()));
        // Found by object name; if the name changes, editor_ is null and every test crashes on its
        // first use.
        editor_ = gui_.mainWindowWidget()->findChild<QPlainTextEdit *>("editor");
        editor_->setFocus();
    }

    void cleanup() { platform::installServices({}); }

    void statusBarCountsWhatIsTyped()
    {
        type(QStringLiteral("你好"));
        QTest::keyClick(editor_, Qt::Key_Return);
        type(QStringLiteral("世界abc"));
        // The length 8 matches the characters typed: two, the newline and five.
        QCOMPARE(statusPart(0), QStringLiteral("行 2               文本长度 8"));
        // The app-side text is GBK bytes, so the expectation is converted with gbkText instead of
        // compared as a QString.
        QCOMPARE(gui_.mainWindow().editor().text(), gbkText("你好\n世界abc"));
    }

    void selectAllFromTheMiddleCountsBytes()
    {
        type(QStringLiteral("一二三四五六七八九十"));
        QTextCursor cursor = editor_->textCursor();
        // Position 3 is in widget characters, just after the third character.
        cursor.setPosition(3);
        editor_->setTextCursor(cursor);

        onSelectAllMenu();
        QCOMPARE(editor_->textCursor().selectedText(), QStringLiteral("四五六七八九十"));
        // The app side counts GBK bytes: three two-byte characters before the cursor give 6, and
        // seven selected give 14.
        QCOMPARE(gui_.mainWindow().editor().selectionStart(), 6);
        QCOMPARE(gui_.mainWindow().editor().selectionLength(), 14);
    }

    void deleteDropsTheSelectionAndTheLastWholeCharacter()
    {
        type(QStringLiteral("语音阅读器"));
        // Byte 2 with length 4 covers the second and third characters; the delete leaves the first
        // and fourth, and drops the last whole character as well.
        gui_.mainWindow().editor().setSelectionStart(2);
        gui_.mainWindow().editor().setSelectionLength(4);
        onDeleteMenu();
        QCOMPARE(editor_->toPlainText(), QStringLiteral("语读"));
    }

    // A clear by mistake loses nothing: Ctrl+Z in the editor brings it back.
    void ctrlZBringsBackWhatClearTookAway()
    {
        type(QStringLiteral("你好"));
        QTest::keyClick(editor_, Qt::Key_Return);
        type(QStringLiteral("世界"));
        onClearMenu();
        QCOMPARE(editor_->toPlainText(), QString());
        QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier);
        // QTRY_COMPARE retries until the app-side text follows the widget's undo, instead of
        // checking only once.
        QTRY_COMPARE(gui_.mainWindow().editor().text(), gbkText("你好\n世界"));
    }

    // Private-use characters that some GB18030 encoders cannot write, typed,
    // saved under a name that holds them too, and opened again: the text and
    // the name are what was typed.
    void privateUseCharactersComeBackFromAFile()
    {
        const QString typed = QStringLiteral("\uE78D\uE796\uE816\uE81E\uE855\uE864 记");
        type(typed);
        QTemporaryDir folder;
        // The name takes the first three typed characters, so the file name must carry private-use
        // characters too.
        const QString name = QStringLiteral("笔记") + typed.left(3) + QStringLiteral(".txt");
        const Text path = fromQString(folder.filePath(name));
        const Text written = gui_.mainWindow().editor().text();
        QVERIFY(system_.writeFile(path, written));
        // Exactly one file, under the typed name, shows the name survived the conversion to a Text
        // path.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});

        // value() throws if the read failed, which fails the test.
        gui_.mainWindow().editor().setText(system_.readFile(path).value());
        QCOMPARE(editor_->toPlainText(), typed);
    }

    // Cut, copy and paste go through the clipboard, and undo takes back
    // the last change.
    void editMenuMovesTextThroughTheClipboard()
    {
        type(QStringLiteral("你好世界"));
        // Positions here are widget characters: 2 to 4 is the second pair.
        select(2, 4);
        choose(QStringLiteral("剪切"));
        QCOMPARE(editor_->toPlainText(), QStringLiteral("你好"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("世界"));

        // An empty selection at 0 makes the paste insert before the existing text.
        select(0, 0);
        choose(QStringLiteral("粘连"));
        QCOMPARE(editor_->toPlainText(), QStringLiteral("世界你好"));

        select(2, 4);
        choose(QStringLiteral("复制"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("你好"));
        QCOMPARE(editor_->toPlainText(), QStringLiteral("世界你好"));

        // The copy changed nothing, so the undo takes back the paste and leaves the text as it was
        // after the cut.
        choose(QStringLiteral("撤销"));
        QCOMPARE(editor_->toPlainText(), QStringLiteral("你好"));
    }

    // A right click anywhere in the editor opens the edit menu where the
    // mouse is.
    void rightClickOpensTheEditMenuAtTheMouse()
    {
        type(QStringLiteral("你好"));
        const QPoint at(40, 30);
        // The cursor is moved to the clicked point so the menu position can be compared with
        // QCursor::pos().
        QCursor::setPos(editor_->viewport()->mapToGlobal(at));
        QTest::mouseClick(editor_->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QMenu *menu = gui_.mainWindowWidget()->popUpMenu(platform::MenuId::Edit);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), QCursor::pos());
        menu->hide();
        // The right click must not change the text.
        QCOMPARE(editor_->toPlainText(), QStringLiteral("你好"));
    }

private:
    void choose(const QString &caption)
    {
        // The first action under the main window whose text matches exactly is triggered.
        for (QAction *action : gui_.mainWindowWidget()->findChildren<QAction *>()) {
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable("no menu item " + caption));
    }

    void select(int from, int to)
    {
        QTextCursor cursor = editor_->textCursor();
        // The anchor goes at from and the cursor at to, so from greater than to gives a backward
        // selection.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
    }

    void type(const QString &text)
    {
        // One key event per UTF-16 unit, carrying the character as event text with Key_unknown; a
        // character outside the BMP would arrive as two events.
        for (QChar character : text)
            QTest::sendKeyEvent(QTest::Click, editor_, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }

    QString statusPart(int part)
    {
        // Part n has the object name "statusPart" followed by n, for example "statusPart0".
        return gui_.mainWindowWidget()
            ->findChild<qtgui::StatusPart *>(QStringLiteral("statusPart%1").arg(part))
            ->text();
    }

    qtgui::GuiRuntime gui_;
    qtgui::SystemServices system_;
    // Borrowed from the loaded window in init.
    QPlainTextEdit *editor_ = nullptr;
};

// QTEST_MAIN makes the QApplication and runs every private slot, with init and cleanup around each
// test.
QTEST_MAIN(TypingTest)
#include "TypingTest.moc"
