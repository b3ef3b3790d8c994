/*
 * Hands routines to the GUI thread as queued calls; the mutex orders post against detach, so
 * nothing is queued once the receiver is detached.
 */
#include "QtGuiThreadPost.h"

#include <QMetaObject>
#include <QObject>

namespace qtgui {

void GuiThreadPost::post(platform::Handler routine)
{
    std::lock_guard lock(mutex_);
    if (receiver_)
        QMetaObject::invokeMethod(receiver_, std::move(routine), Qt::QueuedConnection);
}

void GuiThreadPost::detach()
{
    std::lock_guard lock(mutex_);
    receiver_ = nullptr;
}

} // namespace qtgui
