#pragma once

#include "platform/Gui.h"

#include <mutex>

class QObject;

namespace qtgui {

// Posts routines as queued calls on a receiver that lives on the GUI thread.
// Qt drops the calls still queued when the receiver is deleted; detach()
// stops new ones, so that no call is posted to a receiver being deleted.
class GuiThreadPost : public platform::GuiThreadPost {
public:
    explicit GuiThreadPost(QObject *receiver) : receiver_(receiver) {}
    void post(platform::Handler routine) override;
    // Call on the GUI thread before the receiver is deleted.
    void detach();

private:
    std::mutex mutex_;
    QObject *receiver_;
};

} // namespace qtgui
