#include "QtOuterSize.h"

#include <QEvent>
#include <QWidget>

namespace qtgui {
namespace {

// A common title bar and thin borders, taken until the window manager's own
// frame is known (and always where no window manager draws one).
constexpr QMargins kFrameAllowance{4, 24, 4, 4};

} // namespace

std::optional<QMargins> OuterSize::drawnFrameOf(const QWidget *window)
{
    if (window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        const QMargins drawn(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                             frame.bottom() - client.bottom());
        if (!drawn.isNull())
            return drawn;
    }
    return std::nullopt;
}

QMargins OuterSize::frameOf(const QWidget *window) { return drawnFrameOf(window).value_or(kFrameAllowance); }

QSize OuterSize::of(const QWidget *window)
{
    const QMargins frame = frameOf(window);
    return window->size().grownBy(frame);
}

void OuterSize::setHeight(QWidget *window, int outerHeight)
{
    const QMargins frame = frameOf(window);
    window->resize(window->width(), outerHeight - frame.top() - frame.bottom());
}

void OuterSize::apply(QWidget *window, QSize outer, QPoint place)
{
    auto *keeper = window->findChild<OuterSize *>(QString(), Qt::FindDirectChildrenOnly);
    if (keeper) {
        keeper->outer_ = outer;
        keeper->place_ = place;
        keeper->resizeClient();
        window->move(place);
        return;
    }
    new OuterSize(window, outer, place);
}

OuterSize::OuterSize(QWidget *window, QSize outer, QPoint place)
    : QObject(window),
      window_(window),
      outer_(outer),
      place_(place)
{
    resizeClient();
    window->move(place);
    window->installEventFilter(this);
}

void OuterSize::resizeClient()
{
    assumedFrame_ = frameOf(window_);
    window_->resize(outer_.shrunkBy(assumedFrame_));
}

// The frame of a new window becomes known only after the window manager has
// framed it. A window the user has resized or maximised meanwhile keeps the
// size it has now.
bool OuterSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        const QMargins frame = frameOf(window_);
        if (frame != assumedFrame_) {
            const bool untouched =
                window_->windowState() == Qt::WindowNoState && window_->size() == outer_.shrunkBy(assumedFrame_);
            if (untouched)
                resizeClient();
            else
                assumedFrame_ = frame;
        }
        placeOnceFramed();
    }
    return QObject::eventFilter(watched, event);
}

// The first time the window is seen with its frame, the user has not yet
// had a chance to move it; later moves are the user's.
void OuterSize::placeOnceFramed()
{
    if (placed_ || !drawnFrameOf(window_))
        return;
    placed_ = true;
    if (window_->windowState() == Qt::WindowNoState && window_->frameGeometry().topLeft() != place_)
        window_->move(place_);
}

} // namespace qtgui
