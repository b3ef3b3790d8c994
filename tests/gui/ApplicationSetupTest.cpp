#include "QtApplicationSetup.h"
#include "QtGuiRuntime.h"
#include "QtMainWindow.h"
#include "QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// The application as the program's entry sets it up: named after the
// program.
class ApplicationSetupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qtgui::nameApplication();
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
        QTest::newRow("none of its own") << QString() << QStringLiteral("澄禾语音阅读器");
        QTest::newRow("the about box") << QStringLiteral("关于") << QStringLiteral("关于");
    }

    void messageBoxTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QString shownTitle;
        closeWhenShown([&](QWidget *box) { shownTitle = box->windowTitle(); });
        gui_.messageBox(gbkText("文本"), platform::MessageButtons::Ok, fromQString(title));
        QCOMPARE(shownTitle, shown);
    }

private:
    // Hands the next modal window to the check, then closes it.
    void closeWhenShown(const std::function<void(QWidget *)> &check)
    {
        QTimer::singleShot(0, this, [check] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            check(dialog);
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                box->buttons().constFirst()->click();
            else
                dialog->reject();
        });
    }

    qtgui::GuiRuntime gui_;
};

QTEST_MAIN(ApplicationSetupTest)
#include "ApplicationSetupTest.moc"
