#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace qtgui {

// Plays a window's changes of opacity and visibility one after another, in
// the order they were asked for, at a pace the eye can follow. A handler
// asks for a whole fade at once and returns; the window shows it a few
// steps at a time from the event loop, which goes on delivering every other
// event in between. Only an opacity set on a window that shows waits for
// its turn: the other changes are made as soon as those before them are.
class FadeTimeline : public QObject {
public:
    explicit FadeTimeline(QWidget &window);

    // 1 to 255, where 255 is opaque.
    void setOpacity(int opacity);
    // Any other change of the window or of what goes with it.
    void then(std::function<void()> change);
    bool isPlaying() const { return !steps_.empty(); }
    // Drops the changes not made yet.
    void stop();

private:
    struct Step {
        int opacity = 0;
        // Empty for an opacity step.
        std::function<void()> change;
    };

    bool windowShows() const;
    bool takesTime(const Step &step) const;
    void make(const Step &step);
    void add(Step step);
    void tick();
    void play();

    QWidget &window_;
    std::deque<Step> steps_;
    QTimer timer_;
    // The opacities that may still be shown before the next tick.
    int stepsLeft_ = 0;
    bool waitsForTick_ = false;
};

} // namespace qtgui
