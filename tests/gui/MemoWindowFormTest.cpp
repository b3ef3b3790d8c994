/*
 * Builds the memo window from its form and checks its title, outer size, place, and each control's
 * name, rectangle and caption. It also checks that the text box is a multi-line plain text box and
 * the date box a date edit. It then shows the window, types lines into the text box, reads them
 * back through the dialog's controlText and writes them again with setControlText. Each slot makes
 * its own window through makeFormDialog with no parent, so no slot depends on another's state.
 */
#include "ControlPlaces.h"
#include "QtFormDialog.h"
#include "QtOuterSize.h"
#include "QtText.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTest>

// The memo window as its form lays it out, and its text box as the handlers
// read and fill it.
class MemoWindowFormTest : public QObject {
    Q_OBJECT

private slots:
    void titleSizeAndPlace()
    {
        std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(platform::WindowId::Memo, nullptr);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("备忘录窗口"));
        QCOMPARE(qtgui::OuterSize::of(window.get()), QSize(380, 186));
        QCOMPARE(window->pos(), QPoint(50, 50));
    }

    void controlsAtTheirPlaces_data()
    {
        addControlPlaceColumns();
        QTest::newRow("label") << "memoDateLabel" << QRect(8, 8, 80, 24) << QStringLiteral("备忘录日期:");
        QTest::newRow("date") << "memoDateBox" << QRect(80, 8, 128, 24) << QString();
        QTest::newRow("ok") << "okButton" << QRect(216, 8, 72, 24) << QStringLiteral("确定");
        QTest::newRow("cancel") << "cancelButton" << QRect(296, 8, 72, 24) << QStringLiteral("取消");
        QTest::newRow("text") << "memoTextBox" << QRect(8, 40, 360, 112) << QString();
    }

    void controlsAtTheirPlaces()
    {
        std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(platform::WindowId::Memo, nullptr);
        // QtTest runs this slot once for each row of controlsAtTheirPlaces_data, and
        // verifyControlPlace reads the control name, rectangle and caption of the current row.
        verifyControlPlace(*window);
    }

    void textBoxIsMultiLineWithoutScrollBars()
    {
        std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(platform::WindowId::Memo, nullptr);
        auto *box = window->findChild<QPlainTextEdit *>("memoTextBox");
        QVERIFY(box);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(window->findChild<QDateEdit *>("memoDateBox"));
    }

    // Enter and Shift+Enter both reach the memo as a line feed, and a text
    // put back into the box reads as it was.
    void typedLineBreaksComeBackAsLineFeeds()
    {
        std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(platform::WindowId::Memo, nullptr);
        auto *box = window->findChild<QPlainTextEdit *>("memoTextBox");
        window->show();
        // Key clicks reach the box only once the window is shown and exposed, so the wait comes
        // before the box takes focus.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        box->setFocus();
        box->insertPlainText(QStringLiteral("买菜"));
        QTest::keyClick(box, Qt::Key_Return);
        box->insertPlainText(QStringLiteral("交房租"));
        // In a QPlainTextEdit, Shift+Enter inserts a line separator rather than starting a new
        // paragraph, so this click checks that controlText turns that separator into a line feed
        // too.
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        box->insertPlainText(QStringLiteral(" 缩进"));
        const Text typed = window->controlText("memoTextBox");
        QCOMPARE(typed, gbkText("买菜\n交房租\n 缩进"));

        window->setControlText("memoTextBox", typed);
        QCOMPARE(window->controlText("memoTextBox"), typed);
    }
};

QTEST_MAIN(MemoWindowFormTest)
#include "MemoWindowFormTest.moc"
