#include "ControlPlaces.h"
#include "QtFormDialog.h"
#include "QtOuterSize.h"
#include "QtText.h"

#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace {

std::unique_ptr<qtgui::FormDialog> keeperWindow()
{
    return qtgui::makeFormDialog(platform::WindowId::PasswordKeeper, nullptr);
}

std::unique_ptr<qtgui::FormDialog> editWindow()
{
    return qtgui::makeFormDialog(platform::WindowId::EditEntry, nullptr);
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
        QCOMPARE(qtgui::OuterSize::of(window.get()), QSize(436, 285));
        QCOMPARE(window->pos(), QPoint(50, 50));
    }

    void keeperControlsAtTheirPlaces_data()
    {
        addControlPlaceColumns();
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
        QVERIFY(!menu->isVisible());
    }

    // The first "添加" sets the outer height to 346, which shows the entry
    // row whole.
    void theExpandedKeeperShowsTheEntryRow()
    {
        std::unique_ptr<qtgui::FormDialog> window = keeperWindow();
        window->setHeight(346);
        QCOMPARE(window->height(), 346);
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

    // The method box starts empty; a text set reads back, and one that is no
    // item leaves it empty, since the user cannot type into it.
    void editMethodReadsBackAsSet()
    {
        std::unique_ptr<qtgui::FormDialog> window = editWindow();
        QCOMPARE(window->controlText("methodBox"), Text());
        window->setControlText("methodBox", "RC4");
        QCOMPARE(window->controlText("methodBox"), Text("RC4"));
        window->setControlText("methodBox", "DES");
        QCOMPARE(window->controlText("methodBox"), Text("DES"));
        window->setControlText("methodBox", "");
        QCOMPARE(window->controlText("methodBox"), Text());
    }
};

QTEST_MAIN(PasswordKeeperWindowTest)
#include "PasswordKeeperWindowTest.moc"
