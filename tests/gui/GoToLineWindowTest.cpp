#include "QtSystemServices.h"
#include "QtText.h"
#include "WhileOpen.h"
#include "app/FindReplace.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// The go-to window on the real run time: its box lists the editor's line
// numbers, and Enter typed there leaves the list and the typed text alone.
class GoToLineWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        platform::installServices({&gui_, nullptr, &system_});
        gui_.loadStartWindow(platform::WindowId::Main, platform::WindowBindings());
        gui_.mainWindow().editor().setText(gbkText("一\r\n二\r\n三"));
    }

    void cleanup() { platform::installServices({}); }

    void enterChangesNeitherTheListNorTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a line past the end") << QStringLiteral("7");
        QTest::newRow("no number") << QStringLiteral("第二行");
        QTest::newRow("a listed line") << QStringLiteral("2");
    }

    void enterChangesNeitherTheListNorTheText()
    {
        QFETCH(QString, typed);
        QStringList items;
        QString textAfterEnter;
        whileOpen(gui_, platform::WindowId::GoToLine, [&](qtgui::FormDialog &window) {
            auto *box = window.findChild<QComboBox *>("lineNumberBox");
            box->lineEdit()->setFocus();
            box->lineEdit()->selectAll();
            box->lineEdit()->insert(typed); // as an input method commits it
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            textAfterEnter = box->currentText();
        });
        onGoToMenu(); // returns once the window has been destroyed

        QCOMPARE(items, QStringList({"1", "2", "3"}));
        QCOMPARE(textAfterEnter, typed);
    }

private:
    qtgui::GuiRuntime gui_;
    qtgui::SystemServices system_;
};

QTEST_MAIN(GoToLineWindowTest)
#include "GoToLineWindowTest.moc"
