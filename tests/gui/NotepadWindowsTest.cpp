/*
 * Builds the find, replace, go-to-line and update windows from their forms and checks their
 * titles, outer sizes, places, control rectangles and captions, and the starting items of their
 * combo boxes. initTestCase starts a one-page local HTTP server and writes a settings file in a
 * temporary folder that names the server as the update page. The last slot installs a real GUI
 * runtime, system services and that configuration, opens the update window through its menu
 * handler, and reads the view and links while the window is open. It then clears the services
 * before comparing the results.
 */
#include "ControlPlaces.h"
#include "OnePageServer.h"
#include "QtFormDialog.h"
#include "QtGuiRuntime.h"
#include "QtHtmlView.h"
#include "QtOuterSize.h"
#include "QtSystemServices.h"
#include "QtText.h"
#include "WhileOpen.h"
#include "app/HelpCommands.h"
#include "platform/Services.h"
#include "platform/settings/ProgramConfiguration.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Registers WindowId with Qt's meta-type system so that it can be used as the type of a QTest data
// column and read back with QFETCH.
Q_DECLARE_METATYPE(platform::WindowId)

// The find, replace, go-to-line and update windows as their forms make them:
// the titles, sizes, places and starting contents the handlers and the user
// rely on; and the update window showing its page on the real run time.
class NotepadWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The settings file names the test's own server as the update page.
    void initTestCase()
    {
        // A page in GBK that says so only in its meta tag, as the program's
        // own pages do.
        const Text page = gbkText("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=gb2312\"></head><body><h3>新版已发布</h3></body></html>");
        // The server lives as long as the test object, so its port stays valid for every slot that
        // reads the settings file.
        server_ = std::make_unique<OnePageServer>(QByteArray::fromStdString(page), "text/html");
        QVERIFY(server_->isListening());
        QVERIFY(configHome_.isValid());
        // The settings file goes into a "voicenote" folder inside the temporary folder, and the
        // configuration in the last slot is pointed at that same file path.
        QVERIFY(QDir(configHome_.path()).mkpath(QStringLiteral("voicenote")));
        QFile settings(configHome_.filePath(QStringLiteral("voicenote/settings.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // The update address carries the port the server actually got, so the file can be written
        // only after the server is listening.
        settings.write(QByteArray("[update]\nupdatePageAddress=") + QByteArray::fromStdString(server_->address())
                       + "\nfeedbackMailAddress=feedback@example.org\nblogPageAddress=https://example.org/blog\n");
        settings.close();
    }

    void titleSizeAndPlace_data()
    {
        QTest::addColumn<platform::WindowId>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("outerSize");
        // Each row gives one window's expected title and outer size; every window is also expected
        // at (50, 50).
        QTest::newRow("find") << platform::WindowId::Find << QStringLiteral("Find Text窗口") << QSize(252, 71);
        QTest::newRow("replace") << platform::WindowId::Replace << QStringLiteral("文本替换窗口") << QSize(238, 151);
        QTest::newRow("goToLine") << platform::WindowId::GoToLine << QStringLiteral("跳到窗口") << QSize(306, 69);
        QTest::newRow("update") << platform::WindowId::Update << QStringLiteral("澄禾升级") << QSize(380, 250);
    }

    void titleSizeAndPlace()
    {
        QFETCH(platform::WindowId, window);
        QFETCH(QString, title);
        QFETCH(QSize, outerSize);
        // A null parent makes a top-level window, so its position is the one the form sets.
        std::unique_ptr<qtgui::FormDialog> dialog = qtgui::makeFormDialog(window, nullptr);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(qtgui::OuterSize::of(dialog.get()), outerSize);
        QCOMPARE(dialog->pos(), QPoint(50, 50));
    }

    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<platform::WindowId>("window");
        addControlPlaceColumns();
        // The caption defaults to an empty string, which the rows for boxes and views leave out.
        const auto row = [](const char *name, platform::WindowId window, const char *control, QRect place,
                            const QString &caption = QString()) {
            QTest::newRow(name) << window << control << place << caption;
        };
        using platform::WindowId;
        // Each row names the window, the control's object name, its rectangle inside the window,
        // and the caption expected of it.
        row("find label", WindowId::Find, "findLabel", {8, 8, 56, 24}, QStringLiteral("Find Text:"));
        row("find box", WindowId::Find, "findTextBox", {72, 8, 168, 20});
        row("search label", WindowId::Replace, "searchLabel", {8, 8, 80, 24}, QStringLiteral("搜寻的文本:"));
        row("search box", WindowId::Replace, "searchTextBox", {80, 8, 144, 20});
        row("replacement label", WindowId::Replace, "replacementLabel", {8, 32, 80, 24}, QStringLiteral("替换的文本:"));
        row("replacement box", WindowId::Replace, "replacementBox", {80, 32, 144, 20});
        row("case label", WindowId::Replace, "caseLabel", {8, 56, 80, 24}, QStringLiteral("区分大小写:"));
        row("case box", WindowId::Replace, "caseBox", {80, 56, 144, 20});
        row("replace button", WindowId::Replace, "replaceButton", {72, 88, 72, 24}, QStringLiteral("替换"));
        row("cancel button", WindowId::Replace, "cancelButton", {152, 88, 72, 24}, QStringLiteral("取消"));
        row("go-to label", WindowId::GoToLine, "goToLabel", {8, 8, 80, 24}, QStringLiteral("跳到哪一行:"));
        row("line number box", WindowId::GoToLine, "lineNumberBox", {80, 8, 120, 21});
        // The form gives the button no caption.
        row("go-to button", WindowId::GoToLine, "goToButton", {208, 8, 80, 24});
        row("update notice", WindowId::Update, "updateNoticeLabel", {43, 8, 288, 16},
            QStringLiteral("软件将不定期进行更新，感谢您对软件对支持"));
        // The two links overlap as the form places them.
        row("feedback link", WindowId::Update, "feedbackLink", {127, 40, 120, 24}, QStringLiteral("意见/建议 邮箱"));
        row("blog link", WindowId::Update, "blogLink", {151, 40, 72, 24}, QStringLiteral("作者的博客"));
        // The view is found by its name; what it shows is checked in the last slot.
        row("update view", WindowId::Update, "updateView", {19, 66, 336, 128});
    }

    void controlsAtTheirPlaces()
    {
        QFETCH(platform::WindowId, window);
        std::unique_ptr<qtgui::FormDialog> dialog = qtgui::makeFormDialog(window, nullptr);
        // verifyControlPlace takes the remaining columns of the current row; the window column
        // only decides which form is built.
        verifyControlPlace(*dialog);
    }

    void comboBoxesStartWithTheFormsContents()
    {
        std::unique_ptr<qtgui::FormDialog> replace = qtgui::makeFormDialog(platform::WindowId::Replace, nullptr);
        auto *caseBox = replace->findChild<QComboBox *>("caseBox");
        QVERIFY(caseBox->isEditable());
        QCOMPARE(caseBox->count(), 2);
        QCOMPARE(caseBox->itemText(0), QStringLiteral("区分大小写"));
        QCOMPARE(caseBox->itemText(1), QStringLiteral("不区分大小写"));
        // The first item is current, so the current text matches item 0.
        QCOMPARE(caseBox->currentIndex(), 0);
        QCOMPARE(caseBox->currentText(), QStringLiteral("区分大小写"));

        // "1" over an empty list.
        std::unique_ptr<qtgui::FormDialog> goTo = qtgui::makeFormDialog(platform::WindowId::GoToLine, nullptr);
        auto *lineNumberBox = goTo->findChild<QComboBox *>("lineNumberBox");
        QVERIFY(lineNumberBox->isEditable());
        QCOMPARE(lineNumberBox->count(), 0);
        // The editable box shows "1" in its edit line while holding no items, so the current text
        // does not come from the list.
        QCOMPARE(lineNumberBox->currentText(), QStringLiteral("1"));
    }

    // The boxes take typed text, but what is typed never joins their lists,
    // Enter or not.
    void typedTextNeverBecomesAnItem_data()
    {
        QTest::addColumn<platform::WindowId>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("case box") << platform::WindowId::Replace << QStringLiteral("caseBox");
        QTest::newRow("line number box") << platform::WindowId::GoToLine << QStringLiteral("lineNumberBox");
    }

    void typedTextNeverBecomesAnItem()
    {
        QFETCH(platform::WindowId, window);
        QFETCH(QString, box);
        std::unique_ptr<qtgui::FormDialog> dialog = qtgui::makeFormDialog(window, nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *combo = dialog->findChild<QComboBox *>(box);
        const int items = combo->count();
        // Typing goes through the combo box's own line edit, since that is where an editable
        // QComboBox takes keys.
        combo->lineEdit()->setFocus();
        // Selecting all first makes the typed "xyz" replace the starting text, whether that text
        // is "1" or the first item.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("xyz"));
        // By default, Return in an editable QComboBox inserts the typed text as a new item, so
        // this click checks that the form's boxes keep their item lists.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->count(), items);
        QCOMPARE(combo->findText(QStringLiteral("xyz")), -1);
        // The typed text still stays in the edit line even though it is not added to the list.
        QCOMPARE(combo->currentText(), QStringLiteral("xyz"));
    }

    void updateWindowShowsItsNoticeInRedAndAPageView()
    {
        std::unique_ptr<qtgui::FormDialog> update = qtgui::makeFormDialog(platform::WindowId::Update, nullptr);
        auto *notice = update->findChild<QLabel *>("updateNoticeLabel");
        // Polishing applies the style before the palette is read; without it the label could still
        // show the default colour.
        notice->ensurePolished();
        QCOMPARE(notice->palette().color(notice->foregroundRole()), QColor(Qt::red));
        // The view that loads nothing on the page's behalf.
        QVERIFY(update->findChild<qtgui::HtmlView *>("updateView"));
    }

    // "升级" as the user meets it: the window opens with the page of the
    // update setting in its view, decoded, and the links point where the
    // settings say.
    void updateWindowShowsThePageItsSettingNames()
    {
        qtgui::GuiRuntime gui;
        qtgui::SystemServices system;
        platform::ProgramConfiguration configuration(
            QFile::encodeName(configHome_.filePath(QStringLiteral("voicenote/settings.ini"))).toStdString());
        // The services point at locals of this slot, so they stay installed only until the end of
        // the slot.
        platform::installServices({.gui = &gui, .system = &system, .configuration = &configuration});
        // The main window is loaded as the start window before the update menu handler runs.
        gui.loadStartWindow(platform::WindowId::Main, platform::WindowBindings());
        QString shown;
        QString feedbackLink;
        QString blogLink;
        // The script runs while the update window is open, and copies out what it reads, because
        // the window is gone by the time the comparisons run.
        whileOpen(gui, platform::WindowId::Update, [&](qtgui::FormDialog &window) {
            auto *view = window.findChild<QTextBrowser *>("updateView");
            // The view starts empty and fills once the page has been fetched from the test server;
            // the wait polls for up to 5000 milliseconds.
            QTest::qWaitFor([&] { return !view->toPlainText().isEmpty(); }, 5000);
            shown = view->toPlainText();
            feedbackLink = window.findChild<QLabel *>("feedbackLink")->text();
            blogLink = window.findChild<QLabel *>("blogLink")->text();
        });
        onUpdateMenu(); // returns once the window has been destroyed
        // Installing empty services stops later code from reaching the runtime, system services
        // and configuration, which are destroyed when this slot returns.
        platform::installServices({});

        // The view's plain text is just the heading of the page, so this comparison checks that
        // the GBK bytes declared as gb2312 in the meta tag were decoded correctly.
        QCOMPARE(shown, QStringLiteral("新版已发布"));
        // The feedback address from the settings file becomes a mailto link around the link's
        // caption.
        QCOMPARE(feedbackLink, QStringLiteral("<a href=\"mailto:feedback@example.org\">意见/建议 邮箱</a>"));
        QCOMPARE(blogLink, QStringLiteral("<a href=\"https://example.org/blog\">作者的博客</a>"));
    }

private:
    // Created in initTestCase and kept for all later slots.
    std::unique_ptr<OnePageServer> server_;
    // The temporary folder is removed when the test object is destroyed.
    QTemporaryDir configHome_;
};

QTEST_MAIN(NotepadWindowsTest)
#include "NotepadWindowsTest.moc"
