#pragma once

#include <QtGlobal>

#include <functional>

namespace qtgui {

// Work on the GUI thread that may take a while, such as loading a large text
// into the editor or converting it for a save. Once the outermost piece of
// such work has run for about half a second, the application shows a busy
// cursor and a progress dialog, and from then on each step lets the windows
// repaint; quicker work shows nothing. Input waits until the work is done.
class LongWork {
public:
    LongWork();
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    // How far the work has come, done out of total; cheap to call often.
    void step(qint64 done, qint64 total);

    // Runs the work on a thread of its own and returns once it is done;
    // meanwhile this thread steps on with what the work tells of its
    // progress (from its thread), so the windows also keep painting while
    // the work waits for something, such as a disk that syncs.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    void runAside(const std::function<void(const Progress &)> &work);
};

} // namespace qtgui
