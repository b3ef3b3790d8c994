#include "QtFormDialog.h"
#include "QtMainWindow.h"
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

// Text needs 4.5:1 against its background to read easily; a text whose
// colour the program fixes may have less in the plain look, and a skin must
// then keep at least that.
constexpr double kReadableContrast = 4.5;
constexpr double kMeasuringTolerance = 0.05;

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

    // Each item of a menu popped up, the first one selected.
    static void addMenuTexts(QMenu *menu, std::vector<ShownText> &texts)
    {
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            const QString text = action->text();
            texts.push_back({menu->objectName() + '/' + text, menu,
                             [menu, action, text](bool blank) {
                                 if (!menu->isVisible()) {
                                     menu->popup(QPoint(0, 0));
                                     menu->setActiveAction(menu->actions().front());
                                 }
                                 action->setText(blank ? blankOf(text) : text);
                             },
                             [menu, action] { return menu->actionGeometry(action); }});
        }
    }
};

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

    void keepsTheLayout_data()
    {
        QTest::addColumn<QString>("skin");
        for (const char *skin : kSkinNames)
            QTest::newRow(skin) << skin;
    }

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
