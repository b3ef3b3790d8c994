#include "OnePageServer.h"
#include "QtFormDialog.h"
#include "QtHtmlView.h"
#include "QtMainWindow.h"
#include "QtText.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <memory>
#include <thread>

namespace {

platform::WebPage fetch(qtgui::FormDialog &window, const Text &address, std::size_t limit)
{
    std::optional<platform::WebPage> answer;
    window.fetchWebPage(address, limit, [&](const platform::WebPage &page) { answer = page; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 5000))
        return {};
    return *answer;
}

} // namespace

Q_DECLARE_METATYPE(platform::WindowId)

// The side windows' controls as the handlers reach them.
class FormDialogTest : public QObject {
    Q_OBJECT

private slots:
    void sizesAreOuterSizes()
    {
        std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(platform::WindowId::Find, nullptr);
        const platform::FormWindow &form = *window;
        QCOMPARE(form.height(), 71);
        QVERIFY(window->size().height() < 71);
        window->setHeight(120);
        QCOMPARE(form.height(), 120);
        QCOMPARE(form.state(), platform::WindowState::Normal);
    }

    void windowsFramedOffTheirPlaceAreMovedToIt_data()
    {
        QTest::addColumn<platform::WindowId>("window");
        QTest::newRow("main") << platform::WindowId::Main;
        QTest::newRow("find") << platform::WindowId::Find;
        QTest::newRow("replace") << platform::WindowId::Replace;
        QTest::newRow("goToLine") << platform::WindowId::GoToLine;
        QTest::newRow("update") << platform::WindowId::Update;
        QTest::newRow("memo") << platform::WindowId::Memo;
        QTest::newRow("keeper") << platform::WindowId::PasswordKeeper;
        QTest::newRow("modify") << platform::WindowId::EditEntry;
    }

    // Some window managers frame a dialog a few pixels off the place asked
    // for. Once framed, the frame goes to the window's place; a move after
    // that is the user's and stands.
    void windowsFramedOffTheirPlaceAreMovedToIt()
    {
        QFETCH(platform::WindowId, window);
        std::unique_ptr<QWidget> shown;
        if (window == platform::WindowId::Main)
            shown = std::make_unique<qtgui::MainWindow>();
        else
            shown = qtgui::makeFormDialog(window, nullptr);
        shown->move(45, 45); // where the window manager frames it
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QTRY_COMPARE(shown->frameGeometry().topLeft(), QPoint(50, 50));
        shown->move(300, 200);
        QTest::qWait(20);
        QCOMPARE(shown->frameGeometry().topLeft(), QPoint(300, 200));
    }

    // A line edit cuts its text at 32,767 characters unless told otherwise;
    // no text of the program is limited in length, whether typed, pasted or
    // set by a handler: every line edit of every form, those of combo boxes
    // that take typed text included.
    void lineEditsTakeTextsOfAnyLength()
    {
        const QString longText = QString(QStringLiteral("长账号 account ")).repeated(100000 / 12).left(100000);
        int lineEdits = 0;
        for (platform::WindowId id :
             {platform::WindowId::Find, platform::WindowId::Replace, platform::WindowId::GoToLine,
              platform::WindowId::Update, platform::WindowId::Memo, platform::WindowId::PasswordKeeper,
              platform::WindowId::EditEntry}) {
            std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(id, nullptr);
            for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
                auto *box = qobject_cast<QComboBox *>(edit->parentWidget());
                if (!box && edit->parentWidget() != window.get())
                    continue; // a date box's own
                const std::string control = (box ? box->objectName() : edit->objectName()).toStdString();
                const QString where = window->objectName() + '/' + QString::fromStdString(control);
                window->setControlText(control, fromQString(longText));
                QVERIFY2(window->controlText(control) == fromQString(longText), qPrintable(where + " set"));
                edit->clear();
                edit->insert(longText); // as typing and pasting put text in
                QVERIFY2(edit->text() == longText, qPrintable(where + " typed"));
                ++lineEdits;
            }
        }
        QVERIFY(lineEdits > 0);
    }

    void labelsNameTheirBoxesToAScreenReader_data()
    {
        QTest::addColumn<platform::WindowId>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("box");
        const auto row = [](const char *name, platform::WindowId window, const char *label, const char *box) {
            QTest::addRow("%s %s", name, box) << window << QString(label) << QString(box);
        };
        row("main", platform::WindowId::Main, "voiceLabel", "voiceBox");
        row("find", platform::WindowId::Find, "findLabel", "findTextBox");
        row("replace", platform::WindowId::Replace, "searchLabel", "searchTextBox");
        row("replace", platform::WindowId::Replace, "replacementLabel", "replacementBox");
        row("replace", platform::WindowId::Replace, "caseLabel", "caseBox");
        row("goToLine", platform::WindowId::GoToLine, "goToLabel", "lineNumberBox");
        row("memo", platform::WindowId::Memo, "memoDateLabel", "memoDateBox");
        for (auto [name, window] : {std::pair("keeper", platform::WindowId::PasswordKeeper),
                                    std::pair("modify", platform::WindowId::EditEntry)}) {
            row(name, window, "accountLabel", "accountBox");
            row(name, window, "passwordLabel", "passwordBox");
            row(name, window, "purposeLabel", "purposeBox");
            row(name, window, "methodLabel", "methodBox");
        }
    }

    // The label a sighted user reads beside a box names the box to a screen
    // reader too.
    void labelsNameTheirBoxesToAScreenReader()
    {
        QFETCH(platform::WindowId, window);
        QFETCH(QString, label);
        QFETCH(QString, box);
        std::unique_ptr<QWidget> shown;
        if (window == platform::WindowId::Main)
            shown = std::make_unique<qtgui::MainWindow>();
        else
            shown = qtgui::makeFormDialog(window, nullptr);
        auto *caption = shown->findChild<QLabel *>(label);
        auto *control = shown->findChild<QWidget *>(box);
        QVERIFY(caption && control);
        QStringList labelledBy;
        for (const auto &[other, relation] :
             QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label))
            labelledBy << other->text(QAccessible::Name);
        QVERIFY2(labelledBy.contains(caption->text()), qPrintable(labelledBy.join(" | ")));
    }

    void listRowsKeepTheirOrderAndCells()
    {
        qtgui::FormDialog window;
        auto *tree = new QTreeWidget(&window);
        tree->setObjectName("entryList");
        tree->setColumnCount(4);
        platform::ListView &list = window.listView("entryList");
        QCOMPARE(list.insertRow(), 0);
        QCOMPARE(list.insertRow(), 1);
        list.setCellText(0, 0, gbkText("张三"));
        list.setCellText(1, 3, "RC4");
        list.setCellText(1, 9, "nowhere");
        QCOMPARE(list.cellText(0, 0), gbkText("张三"));
        QCOMPARE(list.cellText(1, 3), Text("RC4"));
        QCOMPARE(list.cellText(1, 9), Text());
        QCOMPARE(list.cellText(5, 0), Text());
        QCOMPARE(list.selectedRow(), -1);
        tree->topLevelItem(1)->setSelected(true);
        QCOMPARE(list.selectedRow(), 1);
        list.deleteRow(0);
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.cellText(0, 3), Text("RC4"));
        QCOMPARE(list.selectedRow(), 0);
    }

    // As the user meets it: a row clicked, then removed; the next row must
    // not take its selection.
    void removingTheSelectedRowLeavesNoneSelected()
    {
        qtgui::FormDialog window;
        auto *tree = new QTreeWidget(&window);
        tree->setObjectName("entryList");
        tree->setColumnCount(4);
        window.show();
        platform::ListView &list = window.listView("entryList");
        for (int row = 0; row < 3; ++row)
            list.setCellText(list.insertRow(), 0, std::to_string(row));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center());
        QCOMPARE(list.selectedRow(), 1);
        list.deleteRow(1);
        QCOMPARE(list.selectedRow(), -1);
        QCOMPARE(list.cellText(1, 0), Text("2"));
    }

    void dateBoxesStartOnToday()
    {
        qtgui::FormDialog window;
        auto *edit = new QDateEdit(QDate(2000, 1, 1), &window);
        edit->setObjectName("memoDateBox");
        window.startControls();
        const QDate today = QDate::currentDate();
        const platform::DateTime value = window.dateBox("memoDateBox").value();
        QCOMPARE(QDate(value.year, value.month, value.day), today);
        QCOMPARE(value.hour + value.minute + value.second, 0);
    }

    void workPostedFromAnotherThreadRunsOnTheGuiThreadWhileTheWindowLives()
    {
        auto window = std::make_unique<qtgui::FormDialog>();
        std::shared_ptr<platform::GuiThreadPost> post = window->guiThreadPost();
        auto ranOn = std::make_shared<std::atomic<Qt::HANDLE>>(nullptr);
        std::thread([post, ranOn] { post->post([ranOn] { *ranOn = QThread::currentThreadId(); }); }).join();
        QTRY_COMPARE(ranOn->load(), QThread::currentThreadId());

        auto late = std::make_shared<std::atomic<int>>(0);
        post->post([late] { ++*late; }); // queued, then the window goes
        window.reset();
        std::thread([post, late] { post->post([late] { ++*late; }); }).join();
        QTest::qWait(50);
        QCOMPARE(late->load(), 0);
    }

    void pageViewLoadsNothingForThePage()
    {
        qtgui::HtmlView view;
        QVERIFY(view.loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")).isNull());
        QVERIFY(view.loadResource(QTextDocument::StyleSheetResource, QUrl("http://127.0.0.1/a.css")).isNull());
        QVERIFY(!view.openLinks());
    }

    void linkTargetsKeepTheFormsCaption()
    {
        qtgui::FormDialog window;
        auto *label = new QLabel(QStringLiteral("作者的博客"), &window);
        label->setObjectName("blogLink");
        window.setLinkTarget("blogLink", "https://example.org/a?b=1&c=\"2\"");
        window.setLinkTarget("blogLink", "https://example.org/blog");
        QCOMPARE(label->text(), QStringLiteral("<a href=\"https://example.org/blog\">作者的博客</a>"));
        QVERIFY(label->openExternalLinks());
    }

    void fetchedPagesAreCutAtTheLimit()
    {
        qtgui::FormDialog window;
        OnePageServer server(QByteArray(5000, 'x'), "text/html; charset=GBK");
        const platform::WebPage whole = fetch(window, server.address(), 1 << 20);
        QVERIFY(whole.reached);
        QCOMPARE(whole.body.size(), size_t(5000));
        QVERIFY(!whole.cutShort);
        QCOMPARE(whole.contentType, Text("text/html; charset=GBK"));

        OnePageServer big(QByteArray(100000, 'y'), "text/html");
        const platform::WebPage cut = fetch(window, big.address(), 1000);
        QVERIFY(cut.reached);
        QVERIFY(cut.cutShort);
        QCOMPARE(cut.body, ByteSet(1000, 'y'));
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << "file:///etc/hostname";
        QTest::newRow("resource") << "qrc:/icons/voicenote.ico";
        QTest::newRow("nothing listens") << "http://127.0.0.1:1/";
        QTest::newRow("not an address") << "::";
    }

    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        qtgui::FormDialog window;
        const platform::WebPage page = fetch(window, fromQString(address), 1000);
        QVERIFY(!page.reached);
        QVERIFY(page.body.empty());
    }

    void menuStateIsKeptOnTheMenu()
    {
        qtgui::FormDialog window;
        auto *menu = new QMenu(QStringLiteral("打开网址"), &window);
        menu->setObjectName("openAddressMenu");
        QAction *item = menu->addAction(QStringLiteral("OpenWebSide"));
        QSignalSpy chosen(item, &QAction::triggered);
        QTimer::singleShot(50, menu, [item, menu] {
            item->trigger();
            menu->close();
        });
        window.popUpMenu(platform::MenuId::OpenAddress, 10, 10);
        QCOMPARE(chosen.count(), 1);
        window.setMenuState(platform::MenuId::OpenAddress, 1);
        QCOMPARE(menu->property("state").toInt(), 1);
    }
};

QTEST_MAIN(FormDialogTest)
#include "FormDialogTest.moc"
