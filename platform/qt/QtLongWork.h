#pragma once

#include <QtGlobal>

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
};

} // namespace qtgui
