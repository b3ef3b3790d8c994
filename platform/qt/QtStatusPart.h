#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace qtgui {

// One part of the status bar: a line of text in a box of set width. The
// counts part gets a new text on every keystroke, so a new text never has the
// window laid out again and repaints only the characters that changed: as a
// rule the last digit or two of a count. The text is drawn a character at a
// time; the status texts (Chinese, digits, blanks and punctuation) need no
// shaping across characters. A screen reader finds each part as a static
// text named by its text, and hears of every new one.
class StatusPart : public QWidget {
    Q_OBJECT

public:
    // A part cut by the edge may be narrower than its width, so that it
    // never widens the window; the others keep their width.
    StatusPart(int width, bool cutByTheEdge, QWidget *parent);

    QString text() const { return text_; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToFont();
    // Places the characters from the one that starts at that unit on; those
    // before it stay where they are.
    void placeCharacters(qsizetype from);

    int width_;
    bool cutByTheEdge_;
    QString text_;
    // Where the character that starts at each UTF-16 unit of the text
    // begins, and, last, where the text ends.
    std::vector<qreal> edges_ = {0};
};

} // namespace qtgui
