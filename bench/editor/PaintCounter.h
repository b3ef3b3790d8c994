#pragma once

#include <QEvent>
#include <QObject>

// Counts the paints of a widget it filters, to see when a text first shows.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
