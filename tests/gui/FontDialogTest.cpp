/*
 * Exercises the font command on the real GUI runtime: init installs the runtime and system
 * services, loads the main window and selects all four characters in its editor, and cleanup
 * installs an empty set again. chooseInFontDialog queues a zero-delay timer and then calls
 * onFontMenu, so the timer's work runs inside the modal dialog's own event loop and closes it. The
 * results are then read from the editor's character format inside the selection and from the main
 * window's common dialog. The key cases build a FontAndColourDialog directly, without the runtime.
 */
#include "QtFontAndColourDialog.h"
#include "QtFormats.h"
#include "QtGuiRuntime.h"
#include "QtMainWindow.h"
#include "QtSystemServices.h"
#include "QtText.h"
#include "app/EditorCommands.h"
#include "platform/Services.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

// "字体设置" on the real run time: the font dialog offers a colour beside the
// font, and what is confirmed there formats the editor's selection.
class FontDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        platform::installServices({&gui_, nullptr, &system_});
        gui_.loadStartWindow(platform::WindowId::Main, platform::WindowBindings());
        editor_ = gui_.mainWindowWidget()->findChild<QPlainTextEdit *>("editor");
        // With all four characters selected, position 2 lies inside the selection, so formatAt(2)
        // shows what the dialog applied.
        editor_->setPlainText(QStringLiteral("你好世界"));
        editor_->selectAll();
    }

    void cleanup() { platform::installServices({}); }

    void confirmedFontAndColourFormatTheSelection()
    {
        const bool offeredColour = chooseInFontDialog(QColor(200, 30, 60), 14, true);

        QVERIFY(offeredColour);
        // A cursor at position 2 reports the format of the character before it, the second one,
        // which the selection covered.
        const QTextCharFormat format = formatAt(2);
        QCOMPARE(format.foreground().color(), QColor(200, 30, 60));
        QCOMPARE(format.fontPointSize(), 14.0);
        // The confirmed colour is also kept by the common dialog, in the platform's colour form.
        QCOMPARE(gui_.mainWindow().commonDialog().colour(), platform::rgbColour(200, 30, 60));
    }

    void cancelledDialogChangesNothing()
    {
        const QTextCharFormat before = formatAt(2);

        chooseInFontDialog(QColor(200, 30, 60), 14, false);

        QCOMPARE(formatAt(2), before);
        // After a rejected dialog, the common dialog's colour is still the default.
        QCOMPARE(gui_.mainWindow().commonDialog().colour(), platform::kDefaultColour);
    }

    // Escape and Enter in either picker close the whole dialog, never the
    // picker alone.
    void keysInAPickerCloseTheWholeDialog_data()
    {
        QTest::addColumn<bool>("inColourPicker");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Escape in the font picker") << false << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Enter in the font picker") << false << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Escape in the colour picker") << true << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Enter in the colour picker") << true << int(Qt::Key_Return) << int(QDialog::Accepted);
    }

    void keysInAPickerCloseTheWholeDialog()
    {
        QFETCH(bool, inColourPicker);
        QFETCH(int, key);
        QFETCH(int, result);
        qtgui::FontAndColourDialog dialog(QFont(), Qt::black, nullptr);
        // Both expected results, Accepted and Rejected, differ from -1, so a match shows that the
        // key set the result.
        dialog.setResult(-1);
        // open() shows the dialog and returns at once, so the key click below runs in the test's
        // own flow.
        dialog.open();
        QWidget *picker = inColourPicker ? static_cast<QWidget *>(dialog.findChild<QColorDialog *>())
                                         : dialog.findChild<QFontDialog *>();
        auto *edit = picker->findChild<QLineEdit *>();
        QVERIFY(edit);
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(dialog.result(), result);
        QVERIFY(!dialog.isVisible());
        // The picker stays visible relative to the dialog: only the outer dialog was hidden.
        QVERIFY(picker->isVisibleTo(&dialog));
    }

private:
    // Runs "字体设置" and, in its dialog, picks the colour, if the dialog
    // offers one, and the size; true when it offered a colour.
    bool chooseInFontDialog(const QColor &colour, int pointSize, bool confirm)
    {
        bool offeredColour = false;
        // The timer fires once onFontMenu has entered the modal loop; with no active modal dialog
        // at that point, it returns and offeredColour stays false.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto *colours = dialog->findChild<QColorDialog *>()) {
                colours->setCurrentColor(colour);
                offeredColour = true;
            }
            // The active dialog may itself be a QFontDialog or may hold one as a child; both are
            // handled.
            auto *fonts = qobject_cast<QFontDialog *>(dialog);
            if (!fonts)
                fonts = dialog->findChild<QFontDialog *>();
            if (fonts)
                fonts->setCurrentFont(QFont(qtgui::resolveFontFamily(QStringLiteral("宋体")), pointSize));
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        });
        // onFontMenu returns only after the timer has accepted or rejected the dialog, so
        // offeredColour already holds what it found.
        onFontMenu();
        return offeredColour;
    }

    QTextCharFormat formatAt(int position)
    {
        QTextCursor cursor(editor_->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }

    qtgui::GuiRuntime gui_;
    qtgui::SystemServices system_;
    QPlainTextEdit *editor_ = nullptr;
};

QTEST_MAIN(FontDialogTest)
#include "FontDialogTest.moc"
