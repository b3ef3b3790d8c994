#include "QtFadeTimeline.h"

#include <QGuiApplication>
#include <QWidget>

#include <chrono>

namespace qtgui {
namespace {

constexpr int kOpaque = 255;
// About a screen refresh: a fade of 254 shown steps takes some 0.3 s.
constexpr std::chrono::milliseconds kTick{10};
constexpr int kStepsPerTick = 8;

} // namespace

FadeTimeline::FadeTimeline(QWidget &window) : QObject(&window), window_(window)
{
    timer_.setInterval(kTick);
    connect(&timer_, &QTimer::timeout, this, &FadeTimeline::tick);
}

void FadeTimeline::setOpacity(int opacity) { add({opacity, nullptr}); }

void FadeTimeline::then(std::function<void()> change) { add({0, std::move(change)}); }

void FadeTimeline::stop()
{
    steps_.clear();
    timer_.stop();
    waitsForTick_ = false;
}

bool FadeTimeline::windowShows() const { return window_.isVisible() && !window_.isMinimized(); }

bool FadeTimeline::takesTime(const Step &step) const { return !step.change && windowShows(); }

void FadeTimeline::make(const Step &step)
{
    if (step.change)
        step.change();
    else
        window_.setWindowOpacity(double(step.opacity) / kOpaque);
}

// A fade's first steps are shown at once, within the event that asked for
// them: a window shown again takes its opacity before it is first drawn.
void FadeTimeline::add(Step step)
{
    if (!timer_.isActive())
        stepsLeft_ = kStepsPerTick;
    steps_.push_back(std::move(step));
    if (steps_.size() == 1)
        play();
    if (!timer_.isActive() && (!steps_.empty() || stepsLeft_ < kStepsPerTick))
        timer_.start();
}

void FadeTimeline::tick()
{
    waitsForTick_ = false;
    if (steps_.empty()) {
        timer_.stop();
        return;
    }
    stepsLeft_ = kStepsPerTick;
    play();
    // The window system would see the new opacities only with its next
    // event: they go out now, so that each tick is seen.
    QGuiApplication::sync();
}

void FadeTimeline::play()
{
    while (!steps_.empty() && !waitsForTick_) {
        if (takesTime(steps_.front())) {
            if (stepsLeft_ == 0)
                return;
            --stepsLeft_;
        }
        // Taken off first: a change may ask for more, or stop the rest.
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        const bool shown = windowShows();
        make(step);
        // A window shown again in the same breath as it was hidden can be
        // lost between the two: the window manager may take the showing
        // for the window it is letting go. What follows a hiding waits for
        // the next tick.
        if (shown && !windowShows())
            waitsForTick_ = true;
    }
}

} // namespace qtgui
