#include "QtFormDialog.h"
#include "QtGuiRuntime.h"
#include "QtMainWindow.h"
#include "QtSystemServices.h"
#include "QtText.h"
#include "app/FindReplace.h"
#include "platform/Services.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

// The find window on the real editor: a Chinese word typed into the box and
// Enter selects its first occurrence and closes the window.
class FindWindowTest : public QObject {
    Q_OBJECT

private slots:
    void enterSelectsTheFoundWordInTheEditor()
    {
        qtgui::GuiRuntime gui;
        qtgui::SystemServices system;
        platform::installServices({&gui, nullptr, &system});
        gui.loadStartWindow(platform::WindowId::Main, platform::WindowBindings());
        gui.mainWindow().editor().setText(gbkText("我爱阅读。\r\n语音阅读器读出文本。"));

        bool typed = false;
        QTimer::singleShot(0, this, [&] {
            qtgui::FormDialog *find = gui.openWindow(platform::WindowId::Find);
            QVERIFY(find);
            QCOMPARE(find->windowTitle(), QStringLiteral("Find Text窗口"));
            auto *box = find->findChild<QLineEdit *>("findTextBox");
            box->setFocus();
            box->insert(QStringLiteral("阅读")); // as an input method commits it
            QTest::keyClick(box, Qt::Key_Return);
            typed = true;
        });
        onFindMenu(); // returns once the window has been destroyed

        QVERIFY(typed);
        QVERIFY(!gui.openWindow(platform::WindowId::Find));
        auto *editor = gui.mainWindowWidget()->findChild<QPlainTextEdit *>("editor");
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("阅读"));
        QCOMPARE(editor->textCursor().selectionStart(), 2);
        platform::installServices({});
    }
};

QTEST_MAIN(FindWindowTest)
#include "FindWindowTest.moc"
