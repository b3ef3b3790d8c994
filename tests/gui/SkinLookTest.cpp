#include "QtFormDialog.h"
#include "QtMainWindow.h"
#include "QtOuterSize.h"
#include "QtStatusPart.h"
#include "platform/GbkCodec.h"
#include "tests/skinkit/CarriedKit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const char *const kSkinNames[] = {
    "aero",  "asus",   "black",     "compact",  "darkroyale", "dogmax",   "elegance",   "enjoy",
    "gem",   "hlong",  "homestead", "insomnia", "itunes",     "longhorn", "office2007", "ouframe",
    "pixos", "qq2008", "royale",    "storm",    "wish",       "xmp",
};

const platform::WindowId kSideWindows[] = {
    platform::WindowId::Find,   platform::WindowId::Replace,        platform::WindowId::GoToLine,
    platform::WindowId::Update, platform::WindowId::PasswordKeeper, platform::WindowId::EditEntry,
    platform::WindowId::Memo,
};

// The skins the "皮肤" menu offers.
const char *const kMenuSkins[] = {
    "aero", "hlong", "itunes", "royale", "darkroyale", "asus", "office2007", "qq2008", "longhorn",
};

// Text needs 4.5:1 against its background to read easily; a text whose
// colour the program fixes may have less in the plain look, and a skin must
// then keep at least that.
constexpr double kReadableContrast = 4.5;
constexpr double kMeasuringTolerance = 0.05;
// What marks the chosen item or the focus needs against what it stands on.
constexpr double kMarkContrast = 3.0;

double luminance(QRgb pixel)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

double contrast(QRgb first, QRgb second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The same number of characters, drawn as nothing: wide spaces stand for
// wide characters, so that nothing around the text moves.
QString blankOf(const QString &text)
{
    QString blank = text;
    for (QChar &c : blank)
        c = c.unicode() < 0x80 ? QLatin1Char(' ') : QChar(0x3000);
    return blank;
}

// A text on screen: how to show it or put blanks in its place, and where
// it is drawn in its window once shown.
struct ShownText {
    QString key;
    QWidget *window;
    std::function<void(bool blank)> show;
    std::function<QRect()> area;
};

QImage picture(QWidget *window)
{
    QApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The strongest contrast between a pixel of the text and the same pixel
// without it: the core of a glyph against its background. 0 when the text
// draws nothing.
double contrastOf(const ShownText &text)
{
    text.show(true);
    const QRect area = text.area();
    const QImage blank = picture(text.window).copy(area);
    text.show(false);
    const QImage written = picture(text.window).copy(area);
    double strongest = 0;
    for (int y = 0; y < written.height(); ++y) {
        for (int x = 0; x < written.width(); ++x) {
            if (written.pixel(x, y) != blank.pixel(x, y))
                strongest = std::max(strongest, contrast(written.pixel(x, y), blank.pixel(x, y)));
        }
    }
    return strongest;
}

QRect areaIn(QWidget *window, QWidget *control) { return QRect(control->mapTo(window, QPoint(0, 0)), control->size()); }

// An item of a menu popped up, the first item selected.
ShownText menuItemText(QMenu *menu, QAction *action)
{
    const QString text = action->text();
    return {menu->objectName() + '/' + text, menu,
            [menu, action, text](bool blank) {
                if (!menu->isVisible()) {
                    menu->popup(QPoint(0, 0));
                    menu->setActiveAction(menu->actions().front());
                }
                action->setText(blank ? blankOf(text) : text);
            },
            [menu, action] { return menu->actionGeometry(action); }};
}

// The colour most pixels of an area have: the background of a row or an
// item, whatever text it holds.
QRgb mostCommonColour(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    return std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
}

// How the chosen one of two alike items of a view stands out from the other.
double markedAgainstPlain(QWidget *view, const QRect &marked, const QRect &plain)
{
    const QImage shown = picture(view);
    return contrast(mostCommonColour(shown, marked), mostCommonColour(shown, plain));
}

// The selected first of two equal lines of the editor against the second.
double editorSelection(qtgui::MainWindow &main)
{
    auto *editor = main.findChild<QPlainTextEdit *>("editor");
    editor->setPlainText(QStringLiteral("示例 Text 12:34\n示例 Text 12:34"));
    QTextCursor cursor(editor->document());
    const QRect start = editor->cursorRect(cursor);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    const QRect end = editor->cursorRect(cursor);
    const QRect selected(QPoint(start.right() + 1, start.top()), QPoint(end.left() - 1, end.bottom()));
    return markedAgainstPlain(editor->viewport(), selected, selected.translated(0, start.height()));
}

// The keeper's row chosen before "删除", the button then focused.
double keeperRow(qtgui::FormDialog &keeper)
{
    auto *list = keeper.findChild<QTreeWidget *>("entryList");
    auto *chosen = new QTreeWidgetItem(list, {QStringLiteral("示例"), QStringLiteral("Text"), QString(), "DES"});
    auto *other = new QTreeWidgetItem(list, {QStringLiteral("示例"), QStringLiteral("Text"), QString(), "DES"});
    list->setCurrentItem(chosen);
    keeper.findChild<QPushButton *>("deleteButton")->setFocus();
    return markedAgainstPlain(list->viewport(), list->visualItemRect(chosen), list->visualItemRect(other));
}

// The current item of a combo box's pop-up list against the next one.
double comboPopUpItem(QComboBox *box)
{
    box->setCurrentIndex(0);
    box->showPopup();
    QAbstractItemView *view = box->view();
    view->setCurrentIndex(view->model()->index(0, 0));
    const QRect current = view->visualRect(view->model()->index(0, 0)).adjusted(1, 1, -1, -1);
    const QRect next = view->visualRect(view->model()->index(1, 0)).adjusted(1, 1, -1, -1);
    const double measured = markedAgainstPlain(view->viewport(), current, next);
    box->hidePopup();
    return measured;
}

// The current item of a menu popped up against the next one that is no
// separator.
double menuItem(QMenu *menu)
{
    menu->popup(QPoint(0, 0));
    QList<QAction *> items = menu->actions();
    items.removeIf([](QAction *action) { return action->isSeparator(); });
    menu->setActiveAction(items.at(0));
    const double measured = markedAgainstPlain(menu, menu->actionGeometry(items.at(0)).adjusted(2, 2, -2, -2),
                                               menu->actionGeometry(items.at(1)).adjusted(2, 2, -2, -2));
    menu->hide();
    return measured;
}

// The menu bar's current item, its menu open, against the next one.
double menuBarItem(QMenuBar *bar)
{
    QAction *current = bar->actions().at(0);
    bar->setActiveAction(current);
    const double measured = markedAgainstPlain(bar, bar->actionGeometry(current).adjusted(2, 2, -2, -2),
                                               bar->actionGeometry(bar->actions().at(1)).adjusted(2, 2, -2, -2));
    current->menu()->hide();
    return measured;
}

// A focused button's ring against the window around the button and the
// face within it, where the edge runs straight: the weaker of the two.
double focusRing(QWidget *window, QPushButton *button)
{
    button->setFocus();
    const QImage around = picture(window);
    const QImage focused = picture(button);
    const int middle = button->height() / 2;
    const QRgb outside = around.pixel(button->mapTo(window, QPoint(-1, middle)));
    // The ring's outer pixel may blend into the window where it is drawn
    // rounded: the stronger of its outer two counts.
    QRgb ring = focused.pixel(0, middle);
    if (contrast(focused.pixel(1, middle), outside) > contrast(ring, outside))
        ring = focused.pixel(1, middle);
    double weakest = contrast(ring, outside);
    for (int y : {middle - 3, middle + 3})
        weakest = std::min(weakest, contrast(ring, focused.pixel(3, y)));
    return weakest;
}

// The windows the program shows, each made afresh and shown: the main
// window, every side window that has a form, and a message box as the GUI
// run time makes one.
class Windows {
public:
    Windows()
    {
        main = std::make_unique<qtgui::MainWindow>();
        main->findChild<QComboBox *>("voiceBox")->addItem(QStringLiteral("Chinese (Mandarin)"));
        main->show();
        for (platform::WindowId id : kSideWindows) {
            std::unique_ptr<qtgui::FormDialog> dialog = qtgui::makeFormDialog(id, main.get());
            if (!dialog)
                continue;
            dialog->startControls();
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->objectName().endsWith(QLatin1String("Link")))
                    dialog->setLinkTarget(label->objectName().toStdString(), "http://example.com/");
            }
            dialog->show();
            dialogs.push_back(std::move(dialog));
        }
        box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString(), QStringLiteral("添加成功"),
                                            QMessageBox::Yes | QMessageBox::No, main.get());
        box->show();
        QApplication::processEvents();
    }

    // The windows laid out from forms.
    std::vector<QWidget *> formWindows() const
    {
        std::vector<QWidget *> windows = {main.get()};
        for (const auto &dialog : dialogs)
            windows.push_back(dialog.get());
        return windows;
    }

    std::vector<ShownText> texts() const
    {
        // Controls a window reveals by growing (the password keeper's entry
        // fields) are read too.
        for (const auto &dialog : dialogs) {
            const QRect all = dialog->childrenRect();
            dialog->resize(dialog->size().expandedTo(QSize(all.right() + 8, all.bottom() + 8)));
        }
        QApplication::processEvents();
        std::vector<ShownText> texts;
        std::vector<QWidget *> windows = formWindows();
        windows.push_back(box.get());
        for (QWidget *window : windows) {
            addTexts(window, texts);
            for (QMenu *menu : window->findChildren<QMenu *>()) {
                if (menu->parentWidget()->window() == window)
                    addMenuTexts(menu, texts);
            }
        }
        return texts;
    }

    std::unique_ptr<qtgui::MainWindow> main;
    std::vector<std::unique_ptr<qtgui::FormDialog>> dialogs;
    std::unique_ptr<QMessageBox> box;

private:
    static QString keyOf(QWidget *window, QWidget *control, const char *what = "")
    {
        return window->objectName() + '/' + control->objectName() + '/' + control->metaObject()->className() + what;
    }

    static void addTexts(QWidget *window, std::vector<ShownText> &texts)
    {
        auto add = [&](QWidget *control, std::function<void(bool)> show, const char *what = "") {
            if (control->isVisible() && control->window() == window && window->rect().contains(areaIn(window, control)))
                texts.push_back({keyOf(window, control, what), window, std::move(show),
                                 [window, control] { return areaIn(window, control); }});
        };
        const QString sample = QStringLiteral("示例 Text 12:34");
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->pixmap().isNull() == false)
                continue;
            if (label->property("caption").isValid()) {
                auto *dialog = qobject_cast<qtgui::FormDialog *>(window);
                const QString caption = label->property("caption").toString();
                add(label, [dialog, label, caption](bool blank) {
                    label->setProperty("caption", blank ? blankOf(caption) : caption);
                    dialog->setLinkTarget(label->objectName().toStdString(), "http://example.com/");
                });
                continue;
            }
            const QString text = label->text().isEmpty() ? sample : label->text();
            add(label, [label, text](bool blank) { label->setText(blank ? blankOf(text) : text); });
        }
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            const QString text = button->text().isEmpty() ? QStringLiteral("跳 到") : button->text();
            add(button, [button, text](bool blank) { button->setText(blank ? blankOf(text) : text); });
        }
        for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                continue; // its box is checked
            const QString text = edit->text().isEmpty() ? sample : edit->text();
            add(edit, [edit, text](bool blank) { edit->setText(blank ? blankOf(text) : text); });
        }
        // A date box shows its special text, blanks here, at its smallest date.
        for (QDateEdit *box : window->findChildren<QDateEdit *>()) {
            const QDate date = box->date();
            const QString text = box->text();
            add(box, [box, date, text](bool blank) {
                box->setSpecialValueText(blank ? blankOf(text) : QString());
                box->setDate(blank ? box->minimumDate() : date);
            });
        }
        for (QComboBox *box : window->findChildren<QComboBox *>()) {
            if (box->isEditable())
                continue; // its line edit is checked
            if (box->count() == 0)
                box->addItem(sample);
            if (box->currentIndex() < 0)
                box->setCurrentIndex(0);
            const QString text = box->currentText();
            add(box, [box, text](bool blank) { box->setItemText(box->currentIndex(), blank ? blankOf(text) : text); });
        }
        // The status bar's parts draw their texts themselves.
        for (qtgui::StatusPart *part : window->findChildren<qtgui::StatusPart *>()) {
            const QString text = part->text().isEmpty() ? sample : part->text();
            add(part, [part, text](bool blank) { part->setText(blank ? blankOf(text) : text); });
        }
        for (QTextEdit *edit : window->findChildren<QTextEdit *>())
            add(edit, [edit, sample](bool blank) { edit->setPlainText(blank ? blankOf(sample) : sample); });
        for (QPlainTextEdit *edit : window->findChildren<QPlainTextEdit *>())
            add(edit, [edit, sample](bool blank) { edit->setPlainText(blank ? blankOf(sample) : sample); });
        for (QTreeWidget *list : window->findChildren<QTreeWidget *>()) {
            auto *row = new QTreeWidgetItem(list);
            add(list, [list, row, sample](bool blank) {
                for (int column = 0; column < list->columnCount(); ++column)
                    row->setText(column, blank ? blankOf(sample) : sample);
            });
            add(
                list->header(),
                [list, sample](bool blank) {
                    for (int column = 0; column < list->columnCount(); ++column)
                        list->headerItem()->setText(column, blank ? blankOf(sample) : sample);
                },
                "header");
        }
        for (QMenuBar *bar : window->findChildren<QMenuBar *>(Qt::FindDirectChildrenOnly)) {
            for (QAction *action : bar->actions()) {
                const QString title = action->text();
                texts.push_back({keyOf(window, bar) + title, window,
                                 [action, title](bool blank) { action->setText(blank ? blankOf(title) : title); },
                                 [window, bar] { return areaIn(window, bar); }});
            }
        }
    }

    // Each item of a menu popped up.
    static void addMenuTexts(QMenu *menu, std::vector<ShownText> &texts)
    {
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            texts.push_back(menuItemText(menu, action));
        }
    }
};

// One row of a test's data for each of these skins.
template <size_t N>
void addSkinRows(const char *const (&skins)[N])
{
    QTest::addColumn<QString>("skin");
    for (const char *skin : skins)
        QTest::newRow(skin) << skin;
}

// Where every control of a window sits, whether it shows, and its font.
std::map<QString, QString> layoutOf(QWidget *window)
{
    std::map<QString, QString> layout;
    layout[window->objectName()] = QStringLiteral("%1x%2").arg(window->width()).arg(window->height());
    std::function<void(QWidget *, const QString &)> walk = [&](QWidget *parent, const QString &path) {
        int index = 0;
        for (QObject *child : parent->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (!control || control->isWindow())
                continue; // pop-ups are sized by their contents
            const QString key = path + '/' + QString::number(index++) + control->metaObject()->className() + ' '
                                + control->objectName();
            const QRect r = control->geometry();
            layout[key] = QStringLiteral("%1,%2 %3x%4 %5 %6")
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height())
                              .arg(control->isVisible() ? "shown" : "hidden", control->font().toString());
            walk(control, key);
        }
    };
    walk(window, window->objectName());
    return layout;
}

} // namespace

// The skin files through the kit: every skin keeps the windows' layout and
// every text readable, and reaches windows open and windows made later.
class SkinLookTest : public QObject {
    Q_OBJECT

private:
    platform::TwoTextRoutine attach_;
    std::map<QString, double> plainContrasts_;
    std::vector<std::map<QString, QString>> plainLayouts_;

    void attach(const char *skin)
    {
        const Text path = gbk::fromUtf8(std::string(VOICENOTE_CARRIED_DIR) + "/skins/" + skin + ".she");
        QCOMPARE(attach_(path, ""), 0);
    }

    static void usePlainLook()
    {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(qApp->style()->standardPalette());
    }

    static std::map<QString, double> contrasts()
    {
        Windows windows;
        std::map<QString, double> contrasts;
        for (const ShownText &text : windows.texts()) {
            // Controls without names in one window are told apart by order.
            QString key = text.key;
            for (int n = 2; contrasts.count(key); ++n)
                key = text.key + '#' + QString::number(n);
            contrasts[key] = contrastOf(text);
            if (auto *menu = qobject_cast<QMenu *>(text.window))
                menu->hide();
        }
        return contrasts;
    }

    static std::vector<std::map<QString, QString>> layouts()
    {
        Windows windows;
        std::vector<std::map<QString, QString>> layouts;
        for (QWidget *window : windows.formWindows())
            layouts.push_back(layoutOf(window));
        return layouts;
    }

private slots:
    void initTestCase()
    {
        const platform::BoundRoutine &bound = carriedkit::attachRoutine();
        QVERIFY2(bound.routine, bound.failure.c_str());
        attach_ = bound.routine;
        plainContrasts_ = contrasts();
        plainLayouts_ = layouts();
        for (const auto &[key, value] : plainContrasts_)
            QVERIFY2(value > 1, qPrintable(key + " draws no text in the plain look"));
    }

    void init() { usePlainLook(); }

    void keepsTheLayout_data() { addSkinRows(kSkinNames); }

    void keepsTheLayout()
    {
        QFETCH(QString, skin);
        attach(qPrintable(skin));
        const std::vector<std::map<QString, QString>> skinned = layouts();
        QCOMPARE(skinned.size(), plainLayouts_.size());
        for (size_t i = 0; i < skinned.size(); ++i) {
            for (const auto &[key, place] : plainLayouts_[i]) {
                auto found = skinned[i].find(key);
                QVERIFY2(found != skinned[i].end(), qPrintable(key));
                QVERIFY2(found->second == place, qPrintable(key + ": " + found->second + " instead of " + place));
            }
        }
    }

    void keepsTextReadable_data() { keepsTheLayout_data(); }

    void keepsTextReadable()
    {
        QFETCH(QString, skin);
        attach(qPrintable(skin));
        const std::map<QString, double> skinned = contrasts();
        for (const auto &[key, plain] : plainContrasts_) {
            const double needed = std::min(kReadableContrast, plain) - kMeasuringTolerance;
            auto found = skinned.find(key);
            QVERIFY2(found != skinned.end(), qPrintable(key));
            QVERIFY2(found->second >= needed, qPrintable(QStringLiteral("%1: contrast %2, needs %3")
                                                             .arg(key)
                                                             .arg(found->second, 0, 'f', 2)
                                                             .arg(needed, 0, 'f', 2)));
        }
    }

    // A skin chosen from the menu reaches the main window, open all the
    // while, and a skin applied at start-up the windows made after it. (The
    // side windows are modal: none is open while a skin is chosen.)
    void reachesTheOpenMainWindowAndWindowsMadeLater()
    {
        Windows before;
        std::vector<QImage> plain;
        for (QWidget *window : before.formWindows())
            plain.push_back(picture(window));
        attach("qq2008");
        Windows after;
        // The focus is drawn in the skin's colours too, and only one main
        // window has it.
        for (Windows *windows : {&before, &after}) {
            if (QWidget *focus = windows->main->focusWidget())
                focus->clearFocus();
        }
        const QImage skinned = picture(before.main.get());
        QVERIFY(skinned != plain.front());
        QCOMPARE(picture(after.main.get()), skinned);
        const std::vector<QWidget *> later = after.formWindows();
        for (size_t i = 1; i < later.size(); ++i)
            QVERIFY2(picture(later[i]) != plain[i], qPrintable(later[i]->objectName()));
    }

    void marksSelectionAndFocus_data() { addSkinRows(kMenuSkins); }

    // What the user has chosen and where the keys go stands out from what
    // it stands on, in every skin the menu offers.
    void marksSelectionAndFocus()
    {
        QFETCH(QString, skin);
        attach(qPrintable(skin));
        qtgui::MainWindow main;
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        std::map<QString, double> marks;
        marks["editor selection"] = editorSelection(main);
        marks["edit menu item"] = menuItem(main.findChild<QMenu *>("editMenu"));
        marks["menu bar item"] = menuBarItem(main.findChild<QMenuBar *>("menuBar"));
        marks["focused button"] = focusRing(&main, main.findChild<QPushButton *>("readButton"));
        std::unique_ptr<qtgui::FormDialog> keeper = qtgui::makeFormDialog(platform::WindowId::PasswordKeeper, &main);
        qtgui::OuterSize::setHeight(keeper.get(), 346);
        keeper->show();
        keeper->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(keeper.get()));
        marks["keeper row"] = keeperRow(*keeper);
        marks["combo pop-up item"] = comboPopUpItem(keeper->findChild<QComboBox *>("methodBox"));
        marks["focused keeper button"] = focusRing(keeper.get(), keeper->findChild<QPushButton *>("deleteButton"));
        QStringList weak;
        for (const auto &[mark, measured] : marks) {
            if (measured < kMarkContrast - kMeasuringTolerance)
                weak << QStringLiteral("%1 %2:1").arg(mark).arg(measured, 0, 'f', 2);
        }
        QVERIFY2(weak.isEmpty(), qPrintable(weak.join(", ")));
    }

    void dimsDisabledMenuItems_data() { marksSelectionAndFocus_data(); }

    // A menu item that cannot be chosen, such as "剪切" in a line edit's menu
    // with nothing selected, reads dimmer than one that can.
    void dimsDisabledMenuItems()
    {
        QFETCH(QString, skin);
        attach(qPrintable(skin));
        qtgui::MainWindow main;
        main.show();
        QMenu menu(&main);
        menu.addAction(QStringLiteral("撤销"));
        QAction *enabled = menu.addAction(QStringLiteral("剪切"));
        QAction *disabled = menu.addAction(QStringLiteral("剪切"));
        disabled->setEnabled(false);
        const double enabledContrast = contrastOf(menuItemText(&menu, enabled));
        const double disabledContrast = contrastOf(menuItemText(&menu, disabled));
        QVERIFY2(disabledContrast <= enabledContrast / 2,
                 qPrintable(QStringLiteral("disabled %1:1, enabled %2:1").arg(disabledContrast).arg(enabledContrast)));
    }

    // A background colour the user gave the editor outlasts skin changes.
    void keepsTheEditorsOwnBackground()
    {
        attach("asus");
        qtgui::MainWindow window;
        window.show();
        window.editor().setBackgroundColour(platform::rgbColour(200, 30, 40));
        auto *editor = window.findChild<QPlainTextEdit *>("editor");
        for (const char *skin : {"longhorn", "hlong"}) {
            attach(skin);
            const QImage shown = picture(editor->viewport());
            QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(200, 30, 40));
        }
    }

    void cleanupTestCase() { usePlainLook(); }
};

QTEST_MAIN(SkinLookTest)
#include "SkinLookTest.moc"
