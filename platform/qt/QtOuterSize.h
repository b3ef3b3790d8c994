#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <optional>

class QWidget;

namespace qtgui {

// Sizes and places a top-level window by its outer frame, title included, as
// the program's forms give them: the client area is the outer size less the
// frame the window manager draws, and the frame's top left corner stands at
// the place. The frame is read from the window once it is shown with one;
// until then a fixed allowance stands in for it, and the window is sized
// again when the real frame turns out to differ. Some window managers frame
// a dialog where its client area was asked to go, a frame's width or so off
// its place: the window is put back in its place once it has its frame.
class OuterSize : public QObject {
    Q_OBJECT

public:
    // Gives the window that outer size and place, and keeps them while the
    // frame is not yet known. The object lives as the window's child.
    static void apply(QWidget *window, QSize outer, QPoint place);

    static QSize of(const QWidget *window);
    static void setHeight(QWidget *window, int outerHeight);
    // The frame drawn around the window's client area, or the allowance.
    static QMargins frameOf(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OuterSize(QWidget *window, QSize outer, QPoint place);
    static std::optional<QMargins> drawnFrameOf(const QWidget *window);
    void resizeClient();
    void placeOnceFramed();

    QWidget *window_;
    QSize outer_;
    QMargins assumedFrame_;
    QPoint place_;
    bool placed_ = false;
};

} // namespace qtgui
