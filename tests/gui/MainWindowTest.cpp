/*
 * Exercises the main window's title, icon and outer size, where its controls sit, and its menus
 * and hot keys. It also tests the status-bar parts, how they repaint and how screen readers read
 * them, how window events reach handlers bound through platform::WindowBindings, and how the
 * runtime ends the program. EventCounter is installed as an event filter to record paints and
 * layout requests. recordAnnouncement, while installed as the accessibility update handler,
 * appends to the file-level announcements list. Most tests build their own MainWindow, bind
 * handlers, and show the window and wait until it is exposed when real events must flow.
 */
#include "ControlPlaces.h"
#include "QtGuiRuntime.h"
#include "QtMainWindow.h"
#include "QtStatusPart.h"
#include "QtText.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Where widgets were painted, in global coordinates, and which were asked to
// lay out again.
class EventCounter : public QObject {
public:
    // Each paint rectangle is moved into global coordinates, so rectangles from different widgets
    // can be compared with one part's global rectangle.
    QList<QRect> painted;
    // Holds the object name of each widget that received a LayoutRequest; an unnamed widget adds
    // an empty string.
    QStringList layoutRequests;

protected:
    // The static cast holds only because the tests install this filter on QWidget objects alone.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint) {
            const QRect rect = static_cast<QPaintEvent *>(event)->rect();
            // For example, a paint rectangle at (4, 2) in a widget whose top-left is at global
            // (100, 300) is stored at (104, 302), with its size unchanged.
            painted << QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
        }
        if (event->type() == QEvent::LayoutRequest)
            layoutRequests << watched->objectName();
        // Returning false passes every event on, so recording never alters what gets painted or
        // laid out.
        return false;
    }
};

// The accessibility events sent, each with the name its object had then.
struct Announcement {
    QObject *object;
    QAccessible::Event type;
    QString name;
};
// Shared between the handler and the test. The test clears it before installing recordAnnouncement
// and reads it only after the previous handler is back.
static QList<Announcement> announcements;

static void recordAnnouncement(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    // The name is read when the event is sent, because the object's name may change later; an
    // event without an interface records an empty name.
    announcements.push_back({event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString()});
}

// The names of the static texts a screen reader finds under an interface.
static QStringList staticTextNames(QAccessibleInterface *iface)
{
    QStringList names;
    // The walk is depth-first, with an interface's own name listed before those of its children.
    if (iface->role() == QAccessible::StaticText)
        names << iface->text(QAccessible::Name);
    for (int i = 0; i < iface->childCount(); ++i)
        names << staticTextNames(iface->child(i));
    return names;
}

// Each private slot is one test; a slot with a _data twin runs once for each row added there.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void titleIconAndPlace()
    {
        qtgui::MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("澄禾语音阅读器2.1"));
        // The form's size is the outer size, frame and title included.
        const platform::MainWindowView &view = window;
        // outerWidth and outerHeight come through the platform view and include the frame and
        // title, so they exceed the widget size checked two lines below.
        QCOMPARE(QSize(view.outerWidth(), view.outerHeight()), QSize(571, 404));
        QCOMPARE(window.pos(), QPoint(50, 50));
        QVERIFY(window.size().width() < 571 && window.size().height() < 404);
        QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());
        QFile iconFile(":/icons/voicenote.ico");
        // The resource's byte size and its decoded 32 by 32 size together pin down which icon file
        // is bundled.
        QCOMPARE(iconFile.size(), 3262);
        QImage icon(":/icons/voicenote.ico");
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.depth(), 32); // 24-bit colours with the mask as alpha
    }

    void controlsAtTheirPlaces_data()
    {
        // Each row gives a control's object name, its expected rectangle and its caption, which
        // verifyControlPlace checks against the built window.
        addControlPlaceColumns();
        QTest::newRow("editor") << "editor" << QRect(-1, 0, 568, 296) << QString();
        // The speech bar starts at y 296, where the editor, 296 pixels tall from y 0, ends.
        QTest::newRow("speechBar") << "speechBar" << QRect(-1, 296, 568, 34) << QString();
        QTest::newRow("voiceLabel") << "voiceLabel" << QRect(17, 4, 80, 24) << QStringLiteral("语音阅读文本");
        // The box is centred on the same line as the label and buttons: 6 + 20/2 = 16 = 4 + 24/2.
        QTest::newRow("voiceBox") << "voiceBox" << QRect(104, 6, 144, 20) << QString();
        QTest::newRow("readButton") << "readButton" << QRect(265, 4, 56, 24) << QStringLiteral("阅 读");
        QTest::newRow("pauseButton") << "pauseButton" << QRect(337, 4, 56, 24) << QStringLiteral("暂 停");
    }

    void controlsAtTheirPlaces()
    {
        qtgui::MainWindow window;
        verifyControlPlace(window);
    }

    void menuBarShowsFiveMenus()
    {
        qtgui::MainWindow window;
        QStringList titles;
        for (QAction *action : window.menuBar()->actions())
            titles << action->text();
        // The menu bar shows only these five titles, in this order; the edit menu's title is not
        // among them.
        QCOMPARE(titles, QStringList({"文件", "设置", "皮肤", "帮助", "附加工具"}));
    }

    // Each menu's items in order, a separator as "-", with the hot key after
    // a tab where the item has one; no item opens a menu of its own.
    void menuItemsInOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("file") << "fileMenu"
                              << "文件" << QStringList{"新建\tCtrl+N", "打开\tCtrl+O", "保存\tCtrl+S", "保存到..."};
        // The edit menu is not in the menu bar; it is reached as a pop-up and through its hot
        // keys.
        QTest::newRow("edit") << "editMenu"
                              << "功能"
                              << QStringList{"撤销\tCtrl+Z",
                                             "-",
                                             "剪切\tCtrl+X",
                                             "复制\tCtrl+C",
                                             "粘连\tCtrl+V",
                                             "删除\tAlt+Del",
                                             "清空",
                                             "-",
                                             "寻找\tCtrl+F",
                                             "寻找下一个\tF3",
                                             "文本替换\tCtrl+H",
                                             "跳到\tCtrl+G",
                                             "-",
                                             "全选\tCtrl+A",
                                             "时间/日期\tF5"};
        QTest::newRow("settings") << "settingsMenu"
                                  << "设置" << QStringList{"字体设置", "背景颜色"};
        QTest::newRow("skins") << "skinMenu"
                               << "皮肤" << QStringList{"银白皮肤", "浅白皮肤", "浅灰皮肤", "浅蓝皮肤", "浅黑皮肤",
                                                        "炫银皮肤", "炫白皮肤", "炫蓝皮肤", "深黑皮肤"};
        QTest::newRow("help") << "helpMenu"
                              << "帮助" << QStringList{"关于", "升级"};
        QTest::newRow("tools") << "toolsMenu"
                               << "附加工具" << QStringList{"密码保管", "备忘录", "计算器"};
        // The tray menu is a child of the window too, so findChild locates it by object name like
        // the others.
        QTest::newRow("tray") << "trayMenu"
                              << "图标菜单" << QStringList{"打开语音记事本", "打开备忘录", "密码管理", "关闭"};
    }

    void menuItemsInOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        qtgui::MainWindow window;
        auto *shown = window.findChild<QMenu *>(menu);
        QVERIFY(shown);
        QCOMPARE(shown->title(), title);
        QStringList found;
        for (QAction *action : shown->actions()) {
            // A submenu would show up as an action that carries a menu, so any nested menu fails
            // the row.
            QVERIFY(!action->menu());
            // PortableText spells the shortcut the same way in every locale, as Ctrl+N, F3 or
            // Alt+Del, matching the row strings.
            const QString hotKey = action->shortcut().toString(QKeySequence::PortableText);
            // For example, the undo action becomes its caption, a tab and Ctrl+Z, while the clear
            // action, which has no shortcut, is its caption alone.
            found << (action->isSeparator() ? QStringLiteral("-")
                      : hotKey.isEmpty()    ? action->text()
                                            : action->text() + '\t' + hotKey);
        }
        QCOMPARE(found, items);
    }

    // The pop-up menus reach the program through the window, in order.
    void editMenuItemsInOrder()
    {
        qtgui::MainWindow window;
        QStringList items;
        // The pop-up's items are compared by caption only, without the hot-key suffix used in
        // menuItemsInOrder.
        for (QAction *action : window.popUpMenu(platform::MenuId::Edit)->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, QStringList({"撤销", "-", "剪切", "复制", "粘连", "删除", "清空", "-", "寻找", "寻找下一个",
                                     "文本替换", "跳到", "-", "全选", "时间/日期"}));
        // The tray pop-up must be the very same QMenu object as the window's child named trayMenu.
        QCOMPARE(window.popUpMenu(platform::MenuId::Tray), window.findChild<QMenu *>("trayMenu"));
    }

    // "关闭", the one way to end the program, is marked out in the tray menu.
    void onlyTheCloseItemStandsOut()
    {
        qtgui::MainWindow window;
        QStringList boldItems;
        // findChildren reaches every QAction under the window, from the menu bar, the pop-ups and
        // the tray alike, so exactly one of them may be bold.
        for (QAction *action : window.findChildren<QAction *>()) {
            if (action->font().bold())
                boldItems << action->text();
        }
        QCOMPARE(boldItems, QStringList({"关闭"}));
    }

    void statusBarParts()
    {
        qtgui::MainWindow window;
        // Part 0 starts with both counts at 0, and part 1 starts with empty text.
        QCOMPARE(window.statusBar().partText(0), gbkText("行 0               文本长度 0"));
        QCOMPARE(window.statusBar().partText(1), Text());
        const QList<qtgui::StatusPart *> parts =
            window.findChild<QStatusBar *>("statusBar")->findChildren<qtgui::StatusPart *>();
        QList<int> widths;
        for (qtgui::StatusPart *part : parts)
            widths << part->sizeHint().width();
        // The three hint widths add up to 605, more than the 571-pixel outer width.
        QCOMPARE(widths, QList<int>({300, 125, 180}));
        // The parts are wider together than the window: they must not widen it.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing must not stretch the window to fit the parts, so the outer width stays 571.
        QCOMPARE(window.outerWidth(), 571);
    }

    // The counts change on every keystroke: a new text must repaint its own
    // part and nothing else, and lay out nothing again.
    void aNewCountRepaintsItsPartAlone()
    {
        qtgui::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Paints left over from showing are flushed before the filter goes in, so only events
        // caused by the new text are recorded.
        QApplication::processEvents();
        EventCounter counter;
        QList<QWidget *> watched = window.findChildren<QWidget *>();
        // findChildren does not return the window itself, so it is added to catch a repaint or
        // layout of the whole window.
        watched << &window;
        for (QWidget *widget : watched)
            widget->installEventFilter(&counter);

        window.statusBar().setPartText(0, gbkText("行 12               文本长度 3456"));
        QApplication::processEvents();

        // On failure, the message lists the names of the widgets that asked for a layout.
        QVERIFY2(counter.layoutRequests.isEmpty(), qPrintable(counter.layoutRequests.join(' ')));
        auto *part = window.findChild<qtgui::StatusPart *>(QStringLiteral("statusPart0"));
        const QRect partRect(part->mapToGlobal(QPoint(0, 0)), part->size());
        // Some repaint must happen; without this check, the containment loop below would pass on
        // an empty list.
        QVERIFY(!counter.painted.isEmpty());
        // Every painted rectangle, in global coordinates, must lie inside part 0's global
        // rectangle.
        for (const QRect &rect : counter.painted)
            QVERIFY(partRect.contains(rect));
    }

    // Typing changes the last digit or two of a count: a part repaints from
    // its first changed character to the end of the longer of its texts.
    void aNewTextRepaintsFromItsFirstChange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Fifteen blanks separate the line count from the length count, as in the texts the window
        // sets.
        const QString blanks(15, u' ');
        QTest::newRow("longer") << "行 1" + blanks + "文本长度 9"
                                << "行 1" + blanks + "文本长度 10";
        QTest::newRow("shorter") << "行 1" + blanks + "文本长度 10"
                                 << "行 1" + blanks + "文本长度 9";
        // Both counts change here, so repainting may start at the first count's digit.
        QTest::newRow("lines") << "行 9" + blanks + "文本长度 99"
                               << "行 10" + blanks + "文本长度 100";
        // The texts differ at their first character, so the whole width must be repainted.
        QTest::newRow("all new") << QStringLiteral("9:5  2026-3-7") << QStringLiteral("您今天有一份备忘录噢^_^");
    }

    void aNewTextRepaintsFromItsFirstChange()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // A StatusPart 300 pixels wide with no parent is shown as its own top-level window, so
        // only its own repaints are recorded.
        qtgui::StatusPart part(300, false, nullptr);
        part.setText(before);
        part.show();
        QVERIFY(QTest::qWaitForWindowExposed(&part));
        QApplication::processEvents();
        EventCounter counter;
        part.installEventFilter(&counter);

        part.setText(after);
        QApplication::processEvents();

        QCOMPARE(part.text(), after);
        QRect painted;
        // The union of all painted rectangles, moved back into the part's own coordinates.
        for (const QRect &rect : counter.painted)
            painted |= QRect(part.mapFromGlobal(rect.topLeft()), rect.size());
        qsizetype same = 0;
        // same counts the leading characters the two texts share. In the longer row, they share
        // everything up to the final count, which goes from 9 to 10, so changeAt is the width of
        // the text before that digit.
        while (same < before.size() && same < after.size() && before[same] == after[same])
            ++same;
        const QFontMetricsF metrics(part.font());
        const qreal changeAt = metrics.horizontalAdvance(after.left(same));
        const qreal end = std::max(metrics.horizontalAdvance(before), metrics.horizontalAdvance(after));
        // Repainting must start no more than 2 pixels before the first changed character, and must
        // reach at least to 2 pixels short of the end of the longer text, so the tail of a longer
        // old text is cleared.
        QVERIFY2(painted.left() >= changeAt - 2, qPrintable(QString::number(painted.left())));
        QVERIFY2(painted.right() >= end - 2, qPrintable(QString::number(painted.right())));
    }

    // The parts draw their texts themselves; a screen reader reads them from
    // the window as static texts named by what they show.
    void aScreenReaderReadsTheStatusTexts()
    {
        qtgui::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList texts = {QStringLiteral("行 3               文本长度 12"), QStringLiteral("9:5  2026-3-7"),
                                   QStringLiteral("您今天有一份备忘录噢^_^")};
        // Each part gets a distinct text, so finding each one shows that its own part is read.
        for (int part = 0; part < texts.size(); ++part)
            window.statusBar().setPartText(part, fromQString(texts[part]));
        // Names are gathered from the window's whole accessibility tree, so a text found anywhere
        // under it passes.
        const QStringList read = staticTextNames(QAccessible::queryAccessibleInterface(&window));
        for (const QString &text : texts)
            QVERIFY2(read.contains(text), qPrintable(text + " is not read; read: " + read.join(" | ")));
    }

    // A new text is announced to an assistive technology that listens.
    void aNewStatusTextIsAnnouncedToAScreenReader()
    {
        qtgui::MainWindow window;
        auto *part = window.findChild<qtgui::StatusPart *>(QStringLiteral("statusPart0"));
        // Qt passes accessibility updates on only while accessibility is active. The platform
        // object is reached through Qt's private headers so the test can switch it on around the
        // one change.
        QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(accessibility);
        announcements.clear();
        // The previous handler is kept and reinstalled below, so later code sees the usual update
        // path again.
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(recordAnnouncement);
        accessibility->setActive(true); // as when a screen reader starts listening
        window.statusBar().setPartText(0, gbkText("行 1               文本长度 1"));
        accessibility->setActive(false);
        QAccessible::installUpdateHandler(previous);

        QList<Announcement> nameChanges;
        for (const Announcement &announcement : announcements) {
            // Other kinds of events may be sent as well. Only name changes are counted, and there
            // must be exactly one, from part 0, carrying its new text.
            if (announcement.type == QAccessible::NameChanged)
                nameChanges.push_back(announcement);
        }
        QCOMPARE(nameChanges.size(), 1);
        QCOMPARE(nameChanges[0].object, part);
        QCOMPARE(nameChanges[0].name, QStringLiteral("行 1               文本长度 1"));
    }

    // The edit menu never shows in the menu bar, but its hot keys must reach
    // its handlers while the editor has the focus, including the keys the
    // editor would otherwise keep for itself.
    void editMenuHotKeysWorkFromTheEditor_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // QPlainTextEdit handles Ctrl+Z and Ctrl+A itself, so these rows show that the menu's
        // shortcut takes the key before the editor does.
        QTest::newRow("undo") << "撤销" << int(Qt::Key_Z) << int(Qt::ControlModifier);
        QTest::newRow("select all") << "全选" << int(Qt::Key_A) << int(Qt::ControlModifier);
        QTest::newRow("find next") << "寻找下一个" << int(Qt::Key_F3) << int(Qt::NoModifier);
        QTest::newRow("time and date") << "时间/日期" << int(Qt::Key_F5) << int(Qt::NoModifier);
    }

    void editMenuHotKeysWorkFromTheEditor()
    {
        QFETCH(QString, caption);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        qtgui::MainWindow window;
        int runs = 0;
        platform::WindowBindings bindings;
        // Handlers are keyed by the item's caption, so the row's caption selects which item the
        // key must run.
        bindings.menuItems[fromQString(caption)] = [&runs] { ++runs; };
        window.bind(bindings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *editor = window.findChild<QPlainTextEdit *>("editor");
        editor->setFocus();
        editor->setPlainText("abc");
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // QTRY_COMPARE waits for delivery; exactly one run means the key triggered the item once,
        // not twice.
        QTRY_COMPARE(runs, 1);
    }

    void ordinaryEditingKeysStayWithTheEditor()
    {
        qtgui::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *editor = window.findChild<QPlainTextEdit *>("editor");
        editor->setFocus();
        editor->setPlainText("abc");
        editor->moveCursor(QTextCursor::End);
        // Backspace removes c, Left moves the cursor before b, and Delete removes b, leaving a.
        // Had any of these keys been taken as a menu shortcut, more text would remain.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->toPlainText(), QStringLiteral("a"));
    }

    // The window's own events reach the handlers the program bound to them.
    void windowEventsReachTheirHandlers()
    {
        qtgui::MainWindow window;
        int closeAttempts = 0;
        int layouts = 0;
        QList<int> released;
        QList<QList<int>> rightClicks;
        platform::WindowBindings bindings;
        // Returning false vetoes the close, so close() returns false and the window stays visible.
        bindings.canClose = [&] {
            ++closeAttempts;
            return false;
        };
        bindings.positionChanged = [&] { ++layouts; };
        bindings.editorKeyReleased = [&](int key, int) {
            released << key;
            return true;
        };
        bindings.editorRightClick = [&](int button, int x, int y) { rightClicks << QList<int>{button, x, y}; };
        window.bind(bindings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(!window.close());
        QCOMPARE(closeAttempts, 1);
        QVERIFY(window.isVisible());

        // Reset after showing, since showing may already have reported position changes.
        layouts = 0;
        window.resize(700, 500);
        QTRY_VERIFY(layouts > 0);

        auto *editor = window.findChild<QPlainTextEdit *>("editor");
        QTest::keyClick(editor, Qt::Key_B);
        // The handler receives the released key as the Qt key code.
        QCOMPARE(released, QList<int>({int(Qt::Key_B)}));
        QTest::mouseClick(editor->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
        // The right click reaches the handler with its button and its point in viewport
        // coordinates, unchanged.
        QCOMPARE(rightClicks, QList<QList<int>>({{int(Qt::RightButton), 10, 20}}));
    }

    // Where the desktop has no tray, hiding would leave no way back: the
    // window goes to the taskbar instead, and coming back from there counts
    // as the tray's "show the window".
    void withoutATrayHidingMinimisesAndRestoringShows()
    {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("this desktop has a system tray");
        qtgui::MainWindow window;
        QList<int> trayEvents;
        platform::WindowBindings bindings;
        bindings.trayEvent = [&](int kind) { trayEvents << kind; };
        window.bind(bindings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        platform::MainWindowView &view = window;

        // Without a tray, hiding minimises the window instead; it stays visible and raises no tray
        // event of its own.
        view.setWindowShown(false);
        QVERIFY(window.isMinimized());
        QVERIFY(window.isVisible());
        QCOMPARE(view.state(), platform::WindowState::Minimised);
        QVERIFY(trayEvents.isEmpty());

        window.showNormal();
        // Coming back from the taskbar is reported once, as the tray's show-window event.
        QCOMPARE(trayEvents, QList<int>({platform::kTrayShowWindow}));
        view.setWindowShown(true);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    // A minimum size that changes while the window is maximised goes to the
    // window manager with the maximised size, which some window managers then
    // restore the window to.
    void maximisingKeepsTheMinimumSize()
    {
        qtgui::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize normalMinimum = window.minimumSize();
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        // The extra event processing lets any minimum-size change caused by maximising take effect
        // before the check.
        QApplication::processEvents();
        QCOMPARE(window.minimumSize(), normalMinimum);
        window.showNormal();
        QTRY_VERIFY(!window.isMaximized());
        QCOMPARE(window.minimumSize(), normalMinimum);
    }

    void layoutControlsAreTheFormsControls()
    {
        qtgui::MainWindow window;
        platform::MainWindowView &view = window;
        // The view reports the speech bar at the same rectangle as in controlsAtTheirPlaces, as a
        // platform::Rect.
        QCOMPARE(view.controlRect(platform::LayoutControl::SpeechBar), (platform::Rect{-1, 296, 568, 34}));
        // Setting the editor's rectangle through the view moves the actual QPlainTextEdit, and the
        // window state stays Normal.
        view.setControlRect(platform::LayoutControl::Editor, {-1, 0, 561, 305});
        QCOMPARE(window.findChild<QPlainTextEdit *>("editor")->geometry(), QRect(-1, 0, 561, 305));
        QCOMPARE(view.state(), platform::WindowState::Normal);
    }

    void buttonsRunTheirHandlers()
    {
        qtgui::MainWindow window;
        QStringList clicked;
        platform::WindowBindings bindings;
        bindings.buttonClicks["readButton"] = [&clicked] { clicked << "read"; };
        bindings.buttonClicks["pauseButton"] = [&clicked] { clicked << "pause"; };
        window.bind(bindings);
        // The window is not shown here; the handlers run in the same order as the clicks.
        QTest::mouseClick(window.findChild<QPushButton *>("readButton"), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QPushButton *>("pauseButton"), Qt::LeftButton);
        QCOMPARE(clicked, QStringList({"read", "pause"}));
    }

    // One mouse action on the tray icon is one tray event: a double click,
    // whose first click already shows the window, shows it no second time.
    void trayIconActionsAndTheirEvents_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("kind");
        QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << platform::kTrayShowWindow;
        QTest::newRow("context menu") << int(QSystemTrayIcon::Context) << platform::kTrayPopUpMenu;
        // Double, middle and unknown activations map to 0, meaning no tray event is raised.
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << 0;
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << 0;
        QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << 0;
    }

    void trayIconActionsAndTheirEvents()
    {
        QFETCH(int, reason);
        QFETCH(int, kind);
        // trayEventKind is checked directly, with no window involved.
        QCOMPARE(qtgui::trayEventKind(QSystemTrayIcon::ActivationReason(reason)), kind);
    }

    // "关闭" destroys the main window: that ends the message loop, and with
    // it the program, without asking the window whether it may close.
    void destroyingTheWindowEndsTheMessageLoop()
    {
        qtgui::GuiRuntime gui;
        int closeAttempts = 0;
        int destroyed = 0;
        platform::WindowBindings bindings;
        bindings.canClose = [&] {
            ++closeAttempts;
            return false;
        };
        bindings.destroyed = [&] { ++destroyed; };
        gui.loadStartWindow(platform::WindowId::Main, bindings);
        bool stillRunning = false;
        // The destroy is queued, so it runs only once the message loop has started.
        QTimer::singleShot(0, [&] { gui.destroyWindow(platform::WindowId::Main); });
        // If destroying the window has not ended the loop after 5 seconds, giveUp ends it and sets
        // stillRunning, so the test fails instead of hanging.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [&] {
            stillRunning = true;
            QApplication::quit();
        });
        giveUp.start(5000);
        gui.runMessageLoop();

        QVERIFY(!stillRunning);
        QCOMPARE(destroyed, 1);
        // canClose is never consulted, so its veto cannot keep the window.
        QCOMPARE(closeAttempts, 0);
        // mainWindowWidget still returns an object after destroyWindow, and that window is no
        // longer visible.
        QVERIFY(!gui.mainWindowWidget()->isVisible());
    }

    // The end hands back to main(), which returns the code, so that what
    // the program made is taken down on the way out; the exit routines run
    // once, after the main window has gone.
    void theEndRunsTheExitRoutinesAndHandsBackTheCode()
    {
        qtgui::GuiRuntime gui;
        QList<bool> windowGoneAtEachRun;
        // The routine records whether the main window is already gone when it runs.
        gui.registerExitRoutine([&] { windowGoneAtEachRun << (gui.mainWindowWidget() == nullptr); });
        gui.loadStartWindow(platform::WindowId::Main, {});
        // exitProgram returns here instead of ending the process, so the code can be read back.
        gui.exitProgram(3);
        QCOMPARE(gui.exitCode(), 3);
        QCOMPARE(windowGoneAtEachRun, QList<bool>({true}));
        // A second exitProgram must not run the routines again, so the list keeps its single
        // entry.
        gui.exitProgram(3);
        QCOMPARE(windowGoneAtEachRun.size(), 1);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
