/*
 * Qt Test case run against a real GUI runtime: initTestCase names the application, installs the
 * Chinese translations and loads the main window, and the slots check the application's name,
 * message box titles and the Chinese captions of Qt's stock dialogs. Each dialog check arms a
 * zero-delay timer before opening a modal dialog, so the timer fires inside that dialog's event
 * loop, hands the dialog to the check and closes it, letting the blocking call return.
 */
#include "QtApplicationSetup.h"
#include "QtGuiRuntime.h"
#include "QtMainWindow.h"
#include "QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

// The application as the program's entry sets it up: named after the
// program, and with Qt's own texts in Chinese.
class ApplicationSetupTest : public QObject {
    Q_OBJECT

    enum class Opened { QuestionBox, MessageBox, OpenDialog, FontDialog, ColourDialog };

private slots:
    void initTestCase()
    {
        qtgui::nameApplication();
        // Fails the whole case if the translations cannot be installed, since every caption check
        // below depends on them.
        QVERIFY(qtgui::installChineseTranslations());
        gui_.loadStartWindow(platform::WindowId::Main, platform::WindowBindings());
    }

    void theDesktopKnowsTheProgramByItsName()
    {
        QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("澄禾语音阅读器"));
    }

    void messageBoxTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        // A box given no title of its own must show the program's name; a title given is shown as
        // it is.
        QTest::newRow("none of its own") << QString() << QStringLiteral("澄禾语音阅读器");
        QTest::newRow("the about box") << QStringLiteral("关于") << QStringLiteral("关于");
    }

    void messageBoxTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QString shownTitle;
        int titleRoom = 0;
        closeWhenShown([&](QWidget *box) {
            shownTitle = box->windowTitle();
            // Width left beside the title text: a 300-pixel box with a 180-pixel title leaves 120.
            titleRoom = box->width() - box->fontMetrics().horizontalAdvance(shownTitle);
        });
        // Blocks until the timer armed above closes the box.
        gui_.messageBox(gbkText("文本"), platform::MessageButtons::Ok, fromQString(title));
        QCOMPARE(shownTitle, shown);
        // Beside the title, room for a title bar's icon and three buttons.
        QVERIFY2(titleRoom >= 80, qPrintable(QString::number(titleRoom)));
    }

    void qtTextsReadChinese_data()
    {
        QTest::addColumn<Opened>("opened");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("a question") << Opened::QuestionBox << QStringList{"是", "否"};
        QTest::newRow("a message") << Opened::MessageBox << QStringList{"确定"};
        QTest::newRow("the file dialog") << Opened::OpenDialog << QStringList{"打开", "取消"};
        QTest::newRow("the font dialog") << Opened::FontDialog << QStringList{"字体", "大小", "确定", "取消"};
        QTest::newRow("the colour dialog") << Opened::ColourDialog << QStringList{"基本颜色", "确定", "取消"};
    }

    void qtTextsReadChinese()
    {
        QFETCH(Opened, opened);
        QFETCH(QStringList, texts);
        QStringList shown;
        closeWhenShown([&](QWidget *dialog) { shown = textsOf(dialog); });
        // Returns once the timer has read the captions and closed the dialog.
        open(opened);
        for (const QString &text : texts)
            QVERIFY2(shown.contains(text), qPrintable(text + " not in " + shown.join(' ')));
    }

    // The memo window's date box shows its date in Chinese, not in the
    // user's locale.
    void datesReadChinese()
    {
        // The text must equal the Chinese short date and hold no English month abbreviation, which
        // an English locale would show.
        QDateEdit dateBox(QDate(2026, 12, 14));
        QCOMPARE(dateBox.text(),
                 QLocale(QLocale::Chinese, QLocale::China).toString(QDate(2026, 12, 14), QLocale::ShortFormat));
        QVERIFY2(!dateBox.text().contains(QStringLiteral("Dec")), qPrintable(dateBox.text()));
    }

private:
    // Hands the next modal window to the check, then closes it.
    void closeWhenShown(const std::function<void(QWidget *)> &check)
    {
        QTimer::singleShot(0, this, [check] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // With no modal dialog up, nothing is checked or closed, and the slot's comparison
            // then fails on the untouched values.
            if (!dialog)
                return;
            check(dialog);
            // A message box is answered with its first button; any other dialog is rejected.
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                box->buttons().constFirst()->click();
            else
                dialog->reject();
        });
    }

    void open(Opened opened)
    {
        platform::CommonDialog &common = gui_.mainWindow().commonDialog();
        switch (opened) {
        case Opened::QuestionBox: gui_.messageBox(gbkText("文本"), platform::MessageButtons::YesNo, Text()); break;
        case Opened::MessageBox: gui_.messageBox(gbkText("文本"), platform::MessageButtons::Ok, Text()); break;
        case Opened::OpenDialog:
            common.setKind(platform::DialogKind::Open);
            common.open();
            break;
        case Opened::FontDialog:
            common.setKind(platform::DialogKind::Font);
            common.open();
            break;
        // The colour dialog is reached through the main window, not through the common dialog.
        case Opened::ColourDialog: gui_.mainWindow().colourDialog().show(); break;
        }
    }

    // The captions of labels and buttons, without their mnemonics: "是(&Y)"
    // reads "是".
    static QStringList textsOf(QWidget *dialog)
    {
        // Strips a bracketed mnemonic such as (&Y), any lone ampersand and a full-width colon at
        // the end, so 大小： reads 大小.
        static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&|：$"));
        QStringList texts;
        for (auto *label : dialog->findChildren<QLabel *>())
            texts << label->text().remove(mnemonic);
        for (auto *button : dialog->findChildren<QAbstractButton *>())
            texts << button->text().remove(mnemonic);
        return texts;
    }

    // One runtime for the whole case, so the main window loaded in initTestCase serves every slot.
    qtgui::GuiRuntime gui_;
};

QTEST_MAIN(ApplicationSetupTest)
#include "ApplicationSetupTest.moc"
