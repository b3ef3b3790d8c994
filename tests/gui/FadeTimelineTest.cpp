#include "QtFadeTimeline.h"

#include <QTest>
#include <QWidget>

#include <memory>

// The steps of a fade as a window shows them: in the order asked for, one
// after another from the event loop, after the call that asked for them has
// returned. Each case starts with a window shown.
class FadeTimelineTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        window_ = std::make_unique<QWidget>();
        fade_ = new qtgui::FadeTimeline(*window_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() { window_.reset(); }

    // A fade's first steps show within the call; the rest follow from the
    // event loop, and changes take their turn among the opacities.
    void shownStepsPlayLaterInTheirOrder()
    {
        QList<qreal> opacitiesSeen;
        const auto note = [&] { opacitiesSeen << window_->windowOpacity(); };

        for (int opacity = 255; opacity >= 2; --opacity) {
            fade_->setOpacity(opacity);
            if (opacity == 128)
                fade_->then(note);
        }
        fade_->then(note);
        fade_->then([&] { window_->hide(); });
        fade_->setOpacity(1);
        fade_->then(note);

        QVERIFY(window_->windowOpacity() < 1.0);
        QVERIFY(window_->windowOpacity() > 128 / 255.0);
        QVERIFY(opacitiesSeen.isEmpty());
        QTRY_VERIFY(!fade_->isPlaying());
        QCOMPARE(opacitiesSeen, QList<qreal>({128 / 255.0, 2 / 255.0, 1 / 255.0}));
        QVERIFY(window_->isHidden());
    }

    // Nothing to see waits for nothing: a hidden window takes its opacity,
    // and a change with nothing before it is made, at once.
    void whatIsNotSeenIsMadeAtOnce()
    {
        window_->hide();
        fade_->setOpacity(1);
        QCOMPARE(window_->windowOpacity(), 1 / 255.0);
        bool changed = false;
        fade_->then([&] { changed = true; });
        QVERIFY(changed);
        QVERIFY(!fade_->isPlaying());
    }

    // A window shown again right as it was hidden can be lost by the window
    // manager: showing it again waits for the event loop's next turns.
    void whatFollowsAHidingWaitsForTheNextTick()
    {
        fade_->then([&] { window_->hide(); });
        fade_->then([&] { window_->show(); });
        QVERIFY(window_->isHidden());
        QVERIFY(fade_->isPlaying());
        QTRY_VERIFY(window_->isVisible());
        QVERIFY(!fade_->isPlaying());
    }

    // Other events are delivered between the steps, not inside the call.
    void eventsRunWhileTheStepsPlay()
    {
        bool playingWhenTheTimerRan = false;
        bool timerRan = false;
        QTimer::singleShot(0, [&] {
            timerRan = true;
            playingWhenTheTimerRan = fade_->isPlaying();
        });
        fadeOut();
        QVERIFY(!timerRan);
        QTRY_VERIFY(!fade_->isPlaying());
        QVERIFY(timerRan);
        QVERIFY(playingWhenTheTimerRan);
        QCOMPARE(window_->windowOpacity(), 2 / 255.0);
    }

    void stopDropsTheStepsNotPlayed()
    {
        bool changed = false;
        fadeOut();
        fade_->then([&] { changed = true; });
        const qreal stoppedAt = window_->windowOpacity();
        fade_->stop();
        QVERIFY(!fade_->isPlaying());
        QTest::qWait(50);
        QVERIFY(!changed);
        QCOMPARE(window_->windowOpacity(), stoppedAt);
    }

private:
    void fadeOut()
    {
        for (int opacity = 255; opacity >= 2; --opacity)
            fade_->setOpacity(opacity);
    }

    std::unique_ptr<QWidget> window_;
    // The window's child.
    qtgui::FadeTimeline *fade_ = nullptr;
};

QTEST_MAIN(FadeTimelineTest)
#include "FadeTimelineTest.moc"
