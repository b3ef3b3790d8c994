/*
 * Builds the password keeper and modify windows from their forms and checks their titles, outer
 * sizes, places, controls, list columns, starting method and pop-up menu. RealKeeper sets up a
 * real table file and cipher in a temporary folder, installs real services and a PasswordKeeper,
 * and opens the keeper window through its menu handler to run a script while the window is open.
 * MessageReader answers the message boxes that appear during that script and records their texts,
 * so a test can compare them afterwards. The long-account slot uses both to add an entry and then
 * read it back from a second opening.
 */
#include "passwords/PasswordKeeperWindow.h"
#include "ControlPlaces.h"
#include "FakeConfiguration.h"
#include "QtFormDialog.h"
#include "QtGuiRuntime.h"
#include "QtOuterSize.h"
#include "QtSystemServices.h"
#include "QtText.h"
#include "WhileOpen.h"
#include "passwords/PasswordKeeper.h"
#include "platform/Configuration.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/cipher/OpenSslCipherService.h"
#include "platform/table/SqlCipherTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace {

// A fresh keeper window with no parent, made from its form alone, without services or a
// PasswordKeeper behind it.
std::unique_ptr<qtgui::FormDialog> keeperWindow()
{
    return qtgui::makeFormDialog(platform::WindowId::PasswordKeeper, nullptr);
}

std::unique_ptr<qtgui::FormDialog> editWindow()
{
    return qtgui::makeFormDialog(platform::WindowId::EditEntry, nullptr);
}

// Reads and answers every message box the program shows, as its user would.
class MessageReader : public QObject {
public:
    // A message box shown modally runs its own event loop, and the timer keeps firing inside it,
    // so each box is read and accepted as soon as it becomes the active modal widget.
    MessageReader()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                read.push_back(box->text());
                box->accept();
            }
        });
        // The one-millisecond interval means a box is answered almost at once, so a click that
        // shows a box returns without waiting on a person.
        timer_.start(1);
    }

    // The texts of the boxes answered so far, in the order they appeared.
    QStringList read;

private:
    QTimer timer_;
};

// The keeper on the real run time, over a real table file in a folder of
// its own.
class RealKeeper {
public:
    RealKeeper()
    {
        // The temporary folder becomes the run folder, converted from Qt's UTF-8 path into GBK
        // Text.
        configuration_.runFolder = gbk::fromUtf8(folder_.path().toStdString());
        const Text path = gbk::fromUtf8(folder_.filePath(QStringLiteral("配置库.edb")).toStdString());
        const Text password = platform::defaultSettingText(platform::kTablePasswordSetting);
        // The table file is created with the default table password and the keeper's entry field
        // names; made is true only when createTableFile reports Created.
        made = platform::SqlCipherTable::createTableFile(path, password, passwords::entryFieldNames())
               == platform::TableCreation::Created;
        platform::installServices(
            {.gui = &gui, .system = &system_, .table = &table_, .cipher = &cipher_, .configuration = &configuration_});
        // The keeper is made only after the services are installed, and the destructor resets it
        // before clearing them, so the keeper exists only while the services are in place.
        keeper_.emplace();
    }

    ~RealKeeper()
    {
        keeper_.reset();
        platform::installServices({});
    }

    // Opens the keeper from its menu item and runs the script on it once its
    // list is loaded; the window is then closed.
    void withKeeper(const std::function<void(qtgui::FormDialog &)> &script)
    {
        // The script is captured by value, so the lambda that runs it does not depend on the
        // caller's reference.
        whileOpen(gui, platform::WindowId::PasswordKeeper, [this, script](qtgui::FormDialog &keeper) {
            // The script runs only after the keeper has loaded its entry list, so rows read by the
            // script come from the table.
            keeper_->waitForEntryList();
            script(keeper);
        });
        // The menu handler opens the keeper window; the script runs while that window is open.
        passwords::onPasswordKeeperMenu();
    }

    qtgui::GuiRuntime gui;
    bool made = false;

private:
    QTemporaryDir folder_;
    qtgui::SystemServices system_;
    platform::SqlCipherTable table_;
    platform::OpenSslCipherService cipher_;
    // The table lies in the run directory, kept under the default settings.
    fake::Configuration configuration_;
    // Kept optional so that it can be built after the services are installed and destroyed before
    // they are cleared.
    std::optional<passwords::PasswordKeeper> keeper_;
};

// Collects the text of one column from every top-level row of the keeper's entry list, from top to
// bottom; column 0 holds the accounts.
QStringList rowTexts(qtgui::FormDialog &keeper, int column)
{
    QStringList texts;
    auto *list = keeper.findChild<QTreeWidget *>("entryList");
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts.push_back(list->topLevelItem(row)->text(column));
    return texts;
}

// Told apart by their lengths first: a failure then shows no 100,000
// characters.
QList<qsizetype> lengthsOf(const QStringList &texts)
{
    QList<qsizetype> lengths;
    for (const QString &text : texts)
        lengths.push_back(text.size());
    return lengths;
}

} // namespace

// The password keeper and modify windows as their forms lay them out, and
// their lists, boxes and menu as the handlers use them.
class PasswordKeeperWindowTest : public QObject {
    Q_OBJECT

private slots:
    void keeperTitleSizeAndPlace()
    {
        std::unique_ptr<qtgui::FormDialog> window = keeperWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("密码保管窗口 PS:打开网址只能用在http://开头的网址"));
        // The outer height here is the keeper's starting height, before any "添加" click expands it.
        QCOMPARE(qtgui::OuterSize::of(window.get()), QSize(436, 285));
        QCOMPARE(window->pos(), QPoint(50, 50));
    }

    void keeperControlsAtTheirPlaces_data()
    {
        addControlPlaceColumns();
        // Each row gives a control's object name, its rectangle inside the window, and its
        // caption, which is empty for the list and the boxes.
        QTest::newRow("list") << "entryList" << QRect(8, 8, 413, 208) << QString();
        QTest::newRow("add") << "addButton" << QRect(8, 224, 80, 24) << QStringLiteral("添加");
        QTest::newRow("modify") << "modifyButton" << QRect(96, 224, 80, 24) << QStringLiteral("修改");
        QTest::newRow("delete") << "deleteButton" << QRect(184, 224, 80, 24) << QStringLiteral("删除");
        QTest::newRow("cancel") << "cancelButton" << QRect(272, 224, 80, 24) << QStringLiteral("取消");
        QTest::newRow("account label") << "accountLabel" << QRect(8, 256, 32, 24) << QStringLiteral("账号:");
        QTest::newRow("account") << "accountBox" << QRect(48, 256, 128, 20) << QString();
        QTest::newRow("password label") << "passwordLabel" << QRect(8, 280, 32, 24) << QStringLiteral("密码:");
        QTest::newRow("password") << "passwordBox" << QRect(48, 280, 128, 20) << QString();
        QTest::newRow("purpose label") << "purposeLabel" << QRect(184, 256, 32, 24) << QStringLiteral("用处:");
        QTest::newRow("purpose") << "purposeBox" << QRect(224, 256, 128, 20) << QString();
        QTest::newRow("method label") << "methodLabel" << QRect(184, 280, 32, 24) << QStringLiteral("加密:");
        QTest::newRow("method") << "methodBox" << QRect(224, 280, 128, 20) << QString();
    }

    void keeperControlsAtTheirPlaces()
    {
        std::unique_ptr<qtgui::FormDialog> window = keeperWindow();
        verifyControlPlace(*window);
    }

    void keeperListHasItsFourColumns()
    {
        std::unique_ptr<qtgui::FormDialog> window = keeperWindow();
        auto *list = window->findChild<QTreeWidget *>("entryList");
        QVERIFY(list);
        QCOMPARE(list->columnCount(), 4);
        const QStringList headers = {"账号", "密码", "用处", "加密方式"};
        // The expected widths in pixels, in the same order as the headers.
        const int widths[] = {80, 80, 150, 100};
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(list->headerItem()->text(column), headers[column]);
            QCOMPARE(list->columnWidth(column), widths[column]);
        }
    }

    void keeperMethodStartsOnDes()
    {
        std::unique_ptr<qtgui::FormDialog> window = keeperWindow();
        platform::ComboBox &methods = window->comboBox("methodBox");
        QCOMPARE(methods.itemCount(), 2);
        // The current item is checked by its text, with no assumption about which index is
        // current.
        QCOMPARE(methods.itemText(methods.currentIndex()), Text("DES"));
        QCOMPARE(methods.itemText(1), Text("RC4"));
    }

    void keeperHasTheOpenAddressMenuAsAPopUpOnly()
    {
        std::unique_ptr<qtgui::FormDialog> window = keeperWindow();
        auto *menu = window->findChild<QMenu *>("openAddressMenu");
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("打开网址"));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("OpenWebSide"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The menu exists as a child of the window but is not shown with it, so it can appear only
        // as a pop-up.
        QVERIFY(!menu->isVisible());
    }

    // The first "添加" sets the outer height to 346, which shows the entry
    // row whole.
    void theExpandedKeeperShowsTheEntryRow()
    {
        std::unique_ptr<qtgui::FormDialog> window = keeperWindow();
        // The controls fit only after the height grows; at the starting outer height of 285, the
        // password label, whose bottom edge lies at 280 + 24 = 304, would fall outside.
        window->setOuterHeight(346);
        QCOMPARE(window->outerHeight(), 346);
        // Each control's rectangle must lie inside the window's inner rectangle; the control's
        // name is printed when this check fails.
        for (const char *control : {"accountBox", "passwordBox", "purposeBox", "methodBox", "passwordLabel"})
            QVERIFY2(window->rect().contains(window->findChild<QWidget *>(control)->geometry()), control);
    }

    void editTitleSizeAndPlace()
    {
        std::unique_ptr<qtgui::FormDialog> window = editWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("修改窗口"));
        QCOMPARE(qtgui::OuterSize::of(window.get()), QSize(364, 116));
        QCOMPARE(window->pos(), QPoint(50, 50));
    }

    void editControlsAtTheirPlaces_data()
    {
        addControlPlaceColumns();
        QTest::newRow("account label") << "accountLabel" << QRect(8, 8, 32, 24) << QStringLiteral("账号:");
        QTest::newRow("account") << "accountBox" << QRect(40, 8, 136, 20) << QString();
        QTest::newRow("password label") << "passwordLabel" << QRect(8, 32, 32, 24) << QStringLiteral("密码:");
        QTest::newRow("password") << "passwordBox" << QRect(40, 32, 136, 20) << QString();
        QTest::newRow("purpose label") << "purposeLabel" << QRect(184, 8, 32, 24) << QStringLiteral("用处:");
        QTest::newRow("purpose") << "purposeBox" << QRect(216, 8, 136, 20) << QString();
        QTest::newRow("method label") << "methodLabel" << QRect(184, 32, 32, 24) << QStringLiteral("加密:");
        QTest::newRow("method") << "methodBox" << QRect(216, 32, 136, 20) << QString();
        QTest::newRow("modify") << "modifyButton" << QRect(216, 56, 64, 24) << QStringLiteral("修改");
        QTest::newRow("cancel") << "cancelButton" << QRect(288, 56, 64, 24) << QStringLiteral("取消");
    }

    void editControlsAtTheirPlaces()
    {
        std::unique_ptr<qtgui::FormDialog> window = editWindow();
        verifyControlPlace(*window);
    }

    // A 100,000-character account, typed into the keeper, is stored whole and
    // listed whole, in the window it was added from and at the next opening.
    void aLongAccountIsStoredAndListedWhole()
    {
        // The repeated text mixes Chinese and Latin characters, so the round trip goes through the
        // GBK conversion as well as the table.
        const QString account = QString(QStringLiteral("很长的账号 long account ")).repeated(5000).left(100000);
        RealKeeper keeper;
        QVERIFY(keeper.made);
        // The reader has to exist before the clicks, so the success box shown on adding is
        // answered and recorded.
        MessageReader messages;
        QStringList listedOnAdding;
        keeper.withKeeper([&](qtgui::FormDialog &window) {
            auto *add = window.findChild<QPushButton *>("addButton");
            add->click(); // shows the entry row
            window.findChild<QLineEdit *>("accountBox")->insert(account);
            window.findChild<QLineEdit *>("passwordBox")->insert(QStringLiteral("pw"));
            // The second click, with the entry row now shown and filled, adds the entry.
            add->click();
            listedOnAdding = rowTexts(window, 0);
        });
        // Exactly one box is expected, saying the entry was added.
        QCOMPARE(messages.read, QStringList{QStringLiteral("添加成功")});
        QStringList listedOnOpening;
        // The second opening lists what the table holds, not what the first window had in memory.
        keeper.withKeeper([&](qtgui::FormDialog &window) { listedOnOpening = rowTexts(window, 0); });
        for (const QStringList &listed : {listedOnAdding, listedOnOpening}) {
            QCOMPARE(lengthsOf(listed), QList<qsizetype>{account.size()});
            // QVERIFY rather than QCOMPARE, so that a mismatch does not print both long texts.
            QVERIFY(listed.front() == account);
        }
    }

    // The method box starts empty; a text set reads back, and one that is no
    // item leaves it empty, since the user cannot type into it.
    void editMethodReadsBackAsSet()
    {
        std::unique_ptr<qtgui::FormDialog> window = editWindow();
        // The method box has no current text when the edit window first opens.
        QCOMPARE(window->controlText("methodBox"), Text());
        window->setControlText("methodBox", "RC4");
        QCOMPARE(window->controlText("methodBox"), Text("RC4"));
        window->setControlText("methodBox", "DES");
        QCOMPARE(window->controlText("methodBox"), Text("DES"));
        // The empty string matches no item, so the box goes back to having no current text.
        window->setControlText("methodBox", "");
        QCOMPARE(window->controlText("methodBox"), Text());
    }
};

QTEST_MAIN(PasswordKeeperWindowTest)
#include "PasswordKeeperWindowTest.moc"
