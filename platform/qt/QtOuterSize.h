#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

namespace qtgui {

// Sizes a top-level window by its outer size, frame and title included, as
// the program's forms give it: the client area is the outer size less the
// frame the window manager draws. The frame is read from the window once it
// is shown with one; until then a fixed allowance stands in for it, and the
// window is sized again when the real frame turns out to differ.
class OuterSize : public QObject {
    Q_OBJECT

public:
    // Gives the window that outer size and keeps it while the frame is not
    // yet known. The object lives as the window's child.
    static void apply(QWidget *window, QSize outer);

    static QSize of(const QWidget *window);
    static void setHeight(QWidget *window, int outerHeight);
    // The frame drawn around the window's client area, or the allowance.
    static QMargins frameOf(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OuterSize(QWidget *window, QSize outer);
    void resizeClient();

    QWidget *window_;
    QSize outer_;
    QMargins assumedFrame_;
};

} // namespace qtgui
