/*
 * Checks the side windows and the main window through the platform interfaces the handlers use:
 * outer sizes, placement after framing, unlimited line edit text, screen reader labels, list
 * views, date boxes, posting work from other threads, the HTML view, link labels, page fetching
 * and menus. Several cases build a bare FormDialog, add a child with a chosen object name, and
 * then reach that child by name through the dialog's accessor. FifoReaderWatch and OpenWatch
 * detect whether anything opened a local file. fetch drives the event loop until the asynchronous
 * callback delivers a page, giving up after five seconds.
 */
#include "OnePageServer.h"
#include "QtFormDialog.h"
#include "QtHtmlView.h"
#include "QtMainWindow.h"
#include "QtText.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Stands by as the writer of a FIFO, so that whoever opens it for reading
// is let through at once, and tells whether anybody did.
class FifoReaderWatch {
public:
    // Members are initialised in declaration order, and writer_ is declared last, so the thread
    // starts only after path_ and both flags are set.
    explicit FifoReaderWatch(const QString &fifo)
        : path_(QFile::encodeName(fifo)),
          writer_([this] {
              // Each write-only open blocks until some reader opens the FIFO. If done_ is still
              // unset when it returns, a reader other than the destructor got through, so opened_
              // is set and the loop waits for the next reader.
              for (;;) {
                  const int fd = ::open(path_.constData(), O_WRONLY | O_CLOEXEC);
                  if (fd >= 0)
                      ::close(fd);
                  if (done_)
                      return;
                  opened_ = true;
              }
          })
    {}
    ~FifoReaderWatch()
    {
        // done_ is set before the destructor's own open, so the writer returns instead of counting
        // that open. A non-blocking read-only open of a FIFO succeeds at once, even without a
        // writer.
        done_ = true;
        // Opened by the watch itself, to let the waiting writer go.
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        ::close(fd);
    }

    bool wasOpened() const { return opened_; }

private:
    QByteArray path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> opened_{false};
    std::thread writer_;
};

// Tells whether anybody opened a file since the watch began.
class OpenWatch {
public:
    // The descriptor is non-blocking, so wasOpened's read returns -1 at once when no event is
    // queued, instead of waiting.
    explicit OpenWatch(const QString &file) : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(inotify_, QFile::encodeName(file).constData(), IN_OPEN);
    }
    ~OpenWatch() { ::close(inotify_); }

    bool wasOpened() const
    {
        alignas(inotify_event) char events[4096];
        // Any queued IN_OPEN event makes read return a positive byte count. The read also takes
        // the queued events off the queue.
        return ::read(inotify_, events, sizeof events) > 0;
    }

private:
    int inotify_;
};

platform::WebPage fetch(qtgui::FormDialog &window, const Text &address, std::size_t limit)
{
    std::optional<platform::WebPage> answer;
    // The callback only stores the page. qWaitFor runs the event loop for up to 5000 ms until it
    // arrives; on timeout a default-constructed WebPage is returned.
    window.fetchWebPage(address, limit, [&](const platform::WebPage &page) { answer = page; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 5000))
        return {};
    return *answer;
}

} // namespace

// Declaring the metatype lets WindowId be used as a QTest data column.
Q_DECLARE_METATYPE(platform::WindowId)

// The side windows' controls as the handlers reach them.
class FormDialogTest : public QObject {
    Q_OBJECT

private slots:
    void sizesAreOuterSizes()
    {
        std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(platform::WindowId::Find, nullptr);
        const platform::FormWindow &form = *window;
        // The Find window's outer height of 71 includes the frame, so the widget's own height is
        // smaller. setOuterHeight is also measured as outer.
        QCOMPARE(form.outerHeight(), 71);
        QVERIFY(window->size().height() < 71);
        window->setOuterHeight(120);
        QCOMPARE(form.outerHeight(), 120);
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
        // The expected frame corner of (50, 50) is the place every row's window is meant to have.
        // The window starts five pixels off it, and the frame must be moved there once it is
        // exposed.
        shown->move(45, 45); // where the window manager frames it
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QTRY_COMPARE(shown->frameGeometry().topLeft(), QPoint(50, 50));
        // A move made after framing counts as the user's, and after 20 ms the frame is still where
        // this move put it.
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
        // The phrase has 12 characters, and 100000 / 12 gives 8333 copies, 99,996 characters;
        // left(100000) keeps all of them, well past the 32,767 default.
        const QString longText = QString(QStringLiteral("长账号 account ")).repeated(100000 / 12).left(100000);
        int lineEdits = 0;
        for (platform::WindowId id :
             {platform::WindowId::Find, platform::WindowId::Replace, platform::WindowId::GoToLine,
              platform::WindowId::Update, platform::WindowId::Memo, platform::WindowId::PasswordKeeper,
              platform::WindowId::EditEntry}) {
            std::unique_ptr<qtgui::FormDialog> window = qtgui::makeFormDialog(id, nullptr);
            for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
                // An edit inside a combo box is addressed by the box's name. Other edits must be
                // direct children of the form; any other edit belongs to a composite control such
                // as a date box and is skipped.
                auto *box = qobject_cast<QComboBox *>(edit->parentWidget());
                if (!box && edit->parentWidget() != window.get())
                    continue; // a date box's own
                const std::string control = (box ? box->objectName() : edit->objectName()).toStdString();
                const QString where = window->objectName() + '/' + QString::fromStdString(control);
                // Each edit is checked twice: once set through the handler interface, and once
                // cleared and filled by insert, which is how typing and pasting enter text.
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
        // Row names join the window and the box, e.g. "replace caseBox", so rows from the same
        // window stay distinct.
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
        // Each interface related to the control as its label contributes its accessible name, and
        // the caption's visible text must be among them.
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
        // insertRow returns the index of the new row: 0 for the first and 1 for the second.
        QCOMPARE(list.insertRow(), 0);
        QCOMPARE(list.insertRow(), 1);
        list.setCellText(0, 0, gbkText("张三"));
        list.setCellText(1, 3, "RC4");
        // Column 9 lies beyond the tree's four columns; setting it leaves no text there, so it
        // reads back empty, as does a row that does not exist.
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
        // After row 0 is deleted, the selected former row 1 becomes row 0 and stays selected.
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
        // A real click selects row 1 and also makes it current; after it is removed, the row that
        // moves up into index 1 must not become selected.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center());
        QCOMPARE(list.selectedRow(), 1);
        list.deleteRow(1);
        QCOMPARE(list.selectedRow(), -1);
        QCOMPARE(list.cellText(1, 0), Text("2"));
    }

    void dateBoxesStartOnToday()
    {
        qtgui::FormDialog window;
        // The box starts on a fixed past date, so a result of today can only come from
        // startControls.
        auto *edit = new QDateEdit(QDate(2000, 1, 1), &window);
        edit->setObjectName("memoDateBox");
        window.startControls();
        const QDate today = QDate::currentDate();
        const platform::DateTime value = window.dateBox("memoDateBox").value();
        QCOMPARE(QDate(value.year, value.month, value.day), today);
        // The value carries today's date with the time at midnight.
        QCOMPARE(value.hour + value.minute + value.second, 0);
    }

    void workPostedFromAnotherThreadRunsOnTheGuiThreadWhileTheWindowLives()
    {
        auto window = std::make_unique<qtgui::FormDialog>();
        // The post object is shared and outlives the window, so threads may still hold it after
        // the window is gone.
        std::shared_ptr<platform::GuiThreadPost> post = window->guiThreadPost();
        auto ranOn = std::make_shared<std::atomic<Qt::HANDLE>>(nullptr);
        // The thread id recorded by the posted work must be the test's GUI thread, not the posting
        // thread.
        std::thread([post, ranOn] { post->post([ranOn] { *ranOn = QThread::currentThreadId(); }); }).join();
        QTRY_COMPARE(ranOn->load(), QThread::currentThreadId());

        auto late = std::make_shared<std::atomic<int>>(0);
        // One post is queued before the window is destroyed and one is made from another thread
        // after; neither may run, so late stays 0 after 50 ms.
        post->post([late] { ++*late; }); // queued, then the window goes
        window.reset();
        std::thread([post, late] { post->post([late] { ++*late; }); }).join();
        QTest::qWait(50);
        QCOMPARE(late->load(), 0);
    }

    // A page from outside naming local files, as links, images, a
    // background and a style sheet, by URL and by bare path: shown and
    // painted, it opens none of them. Were the FIFO opened, the view would
    // wait for a writer for good; here a writer stands by and tells.
    void pageViewLoadsNothingForThePage()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString fifo = folder.filePath(QStringLiteral("fifo"));
        const QString picture = folder.filePath(QStringLiteral("picture.png"));
        // The FIFO is readable and writable only by the owner. Opening it for reading would block
        // with no writer present, which FifoReaderWatch provides.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QImage red(64, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
        FifoReaderWatch fifoWatch(fifo);
        // The watch on the picture begins after the picture was saved, so the save's own open is
        // not counted.
        OpenWatch pictureWatch(picture);

        const QString fifoUrl = QUrl::fromLocalFile(fifo).toString();
        const QString pictureUrl = QUrl::fromLocalFile(picture).toString();
        // %1 and %3 are the FIFO as a URL and as a bare path, %2 and %4 the picture likewise. The
        // FIFO is used as a style sheet and an image; the picture as a body background, an inline
        // background and an image.
        const QString page = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                            "<body background=\"%2\"><p style=\"background-image: url(%2)\">新版</p>"
                                            "<img src=\"%1\"><img src=\"%3\"><img src=\"%2\"><img src=\"%4\">"
                                            "</body></html>")
                                 .arg(fifoUrl, pictureUrl, fifo, picture);
        OnePageServer server(page.toUtf8(), "text/html; charset=utf-8");
        qtgui::FormDialog window;
        auto *view = new qtgui::HtmlView(&window);
        view->setObjectName("updateView");
        view->resize(400, 300);
        window.resize(420, 320);
        // The page is served over HTTP and fetched with a 1 MiB limit. Its UTF-8 body is converted
        // to the program's GBK text before it is set into the view.
        const platform::WebPage fetched = fetch(window, server.address(), 1 << 20);
        QVERIFY(fetched.reached);
        window.setHtml("updateView", gbk::fromUtf8(fetched.body));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // grab() paints the view, so anything loaded only for painting would be opened here as
        // well.
        view->grab();

        QVERIFY(view->toPlainText().contains(QStringLiteral("新版")));
        QVERIFY(!fifoWatch.wasOpened());
        QVERIFY(!pictureWatch.wasOpened());
        // The view does not follow links itself.
        QVERIFY(!view->openLinks());
    }

    void linkTargetsKeepTheFormsCaption()
    {
        qtgui::FormDialog window;
        auto *label = new QLabel(QStringLiteral("作者的博客"), &window);
        label->setObjectName("blogLink");
        // The second call replaces the first target, and the label's caption is kept as the text
        // of the new link.
        window.setLinkTarget("blogLink", "https://example.org/a?b=1&c=\"2\"");
        window.setLinkTarget("blogLink", "https://example.org/blog");
        QCOMPARE(label->text(), QStringLiteral("<a href=\"https://example.org/blog\">作者的博客</a>"));
        QVERIFY(label->openExternalLinks());
    }

    void fetchedPagesAreCutAtTheLimit()
    {
        qtgui::FormDialog window;
        OnePageServer server(QByteArray(5000, 'x'), "text/html; charset=GBK");
        // A 5000-byte body under a 1 MiB limit arrives whole, not cut short, and the content type
        // comes back exactly as the server sent it.
        const platform::WebPage whole = fetch(window, server.address(), 1 << 20);
        QVERIFY(whole.reached);
        QCOMPARE(whole.body.size(), size_t(5000));
        QVERIFY(!whole.cutShort);
        QCOMPARE(whole.contentType, Text("text/html; charset=GBK"));

        OnePageServer big(QByteArray(100000, 'y'), "text/html");
        // With a limit of 1000, a 100,000-byte body is cut to exactly its first 1000 bytes, and
        // cutShort records the cut.
        const platform::WebPage cut = fetch(window, big.address(), 1000);
        QVERIFY(cut.reached);
        QVERIFY(cut.cutShort);
        QCOMPARE(cut.body, ByteSet(1000, 'y'));
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        // The rows cover a file URL, a resource URL, a port with nothing listening and a string
        // that is no address; each must come back unreached with an empty body.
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
        // The timer fires after 50 ms while popUpMenu is running the menu; the trigger count is
        // checked as soon as popUpMenu returns.
        QTimer::singleShot(50, menu, [item, menu] {
            item->trigger();
            menu->close();
        });
        window.popUpMenu(platform::MenuId::OpenAddress, 10, 10);
        QCOMPARE(chosen.count(), 1);
        // The state set through the platform interface is stored on the menu itself as its "state"
        // property.
        window.setMenuState(platform::MenuId::OpenAddress, 1);
        QCOMPARE(menu->property("state").toInt(), 1);
    }
};

QTEST_MAIN(FormDialogTest)
#include "FormDialogTest.moc"
