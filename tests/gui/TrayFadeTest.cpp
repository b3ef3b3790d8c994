#include "QtGuiRuntime.h"
#include "QtMainWindow.h"
#include "app/MainWindow.h"
#include "app/TrayAndLayout.h"
#include "platform/Services.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

// The main window's fade into the tray and back on the real run time, with
// the program's handlers: each handler returns at once, the window shows
// its steps while the event loop runs on, and what the user does during a
// fade comes after it, in order.
class TrayFadeTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        gui_ = std::make_unique<qtgui::GuiRuntime>();
        platform::installServices({gui_.get()});
        platform::WindowBindings bindings = mainWindowBindings();
        bindings.created = nullptr; // no speech, skin or memo here
        gui_->loadStartWindow(platform::WindowId::Main, bindings);
        window_ = gui_->mainWindowWidget();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        watch_.setInterval(0);
        watch_.callOnTimeout([this] { seen_ << Look{shows(), window_->windowOpacity(), gui_->trayIcon() != nullptr}; });
        watch_.start();
    }

    void cleanup()
    {
        watch_.stop();
        seen_.clear();
        gui_.reset();
        platform::installServices({});
    }

    // Events waiting when the close box is pressed are delivered while the
    // window fades, not inside the close; the tray icon comes as the window
    // goes, and the window ends at opacity 1.
    void aCloseReturnsAndTheWindowFadesOutAfterIt()
    {
        bool ranInsideTheClose = false;
        bool closing = true;
        QTimer::singleShot(0, [&] { ranInsideTheClose = closing; });
        QVERIFY(!window_->close());
        closing = false;
        QVERIFY(!ranInsideTheClose);

        QTRY_VERIFY(!window_->isFading());
        QVERIFY(goneToTheTray());
        QVERIFY2(seen_.size() > 2, "the fade was not seen step by step");
        for (const Look &look : seen_) {
            if (look.shows)
                QVERIFY2(!look.trayIcon || look.opacity <= 2 / 255.0, "the tray icon came before the window went");
        }
    }

    // A click on the tray icon while the window fades out brings it back
    // once the fade out has run to its end: it ends shown and opaque.
    void theTrayWhileFadingOutBringsTheWindowBack()
    {
        window_->close();
        onTrayEvent(platform::kTrayShowWindow);
        QTRY_VERIFY(!window_->isFading());
        QVERIFY(shownAndOpaque());
        QVERIFY2(turnsAround(opacitiesSeen(), 10 / 255.0), "the fade in began before the fade out ended");
    }

    // A close while the window fades in takes it away again once it is in.
    void aCloseWhileFadingInTakesTheWindowAwayAgain()
    {
        window_->close();
        QTRY_VERIFY(goneToTheTray());
        seen_.clear();
        onTrayEvent(platform::kTrayShowWindow);
        QVERIFY(!window_->close());
        QTRY_VERIFY(!window_->isFading());
        QVERIFY(goneToTheTray());
        QList<qreal> darkness;
        for (qreal opacity : opacitiesSeen())
            darkness << 1.0 - opacity;
        QVERIFY2(turnsAround(darkness, 10 / 255.0), "the fade out began before the fade in ended");
    }

    // The tray menu asked for while the window fades out opens once the
    // window has gone, and stays open.
    void theTrayMenuDuringAFadeOpensAfterIt()
    {
        window_->close();
        onTrayEvent(platform::kTrayPopUpMenu);
        QMenu *menu = window_->popUpMenu(platform::MenuId::Tray);
        QVERIFY(!menu->isVisible());
        QTRY_VERIFY(!window_->isFading());
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(goneToTheTray());
        menu->hide();
    }

    // "关闭" during a fade ends it there: the window does not come back, and
    // no tray icon is left.
    void closingTheProgramDuringAFadeStopsIt()
    {
        window_->close();
        onTrayCloseMenu();
        QVERIFY(!window_->isFading());
        QVERIFY(!shows());
        QVERIFY(!gui_->trayIcon());
    }

private:
    struct Look {
        bool shows;
        qreal opacity;
        bool trayIcon;
    };

    bool shows() const { return window_->isVisible() && !window_->isMinimized(); }
    bool goneToTheTray() const { return !shows() && window_->windowOpacity() == 1 / 255.0 && gui_->trayIcon(); }
    bool shownAndOpaque() const { return shows() && window_->windowOpacity() == 1.0; }
    QList<qreal> opacitiesSeen() const
    {
        QList<qreal> opacities;
        for (const Look &look : seen_)
            opacities << look.opacity;
        return opacities;
    }
    // The values fall to within the margin of 0, and then only rise.
    static bool turnsAround(const QList<qreal> &values, qreal margin)
    {
        const auto lowest = std::min_element(values.begin(), values.end());
        return lowest != values.end() && *lowest <= margin && std::is_sorted(values.begin(), lowest, std::greater<>())
               && std::is_sorted(lowest, values.end());
    }

    std::unique_ptr<qtgui::GuiRuntime> gui_;
    qtgui::MainWindow *window_ = nullptr;
    QTimer watch_;
    QList<Look> seen_;
};

QTEST_MAIN(TrayFadeTest)
#include "TrayFadeTest.moc"
