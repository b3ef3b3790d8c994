/*
 * A status bar part of set width and font height that draws its text one character at a time, at
 * left edges it keeps per UTF-16 unit plus one closing edge. A new text is compared with the old:
 * only characters after the shared beginning are placed again and repainted, from the first
 * changed edge to the farther of the old and new ends. A factory, installed once, lets assistive
 * technology read the text as the part's name. A font change refits the size and places every
 * character again.
 */
#include "QtStatusPart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace qtgui {
namespace {

// A part draws its text itself, so nothing tells an assistive technology
// what it shows unless its interface names it.
class StatusPartAccessible : public QAccessibleWidget {
public:
    explicit StatusPartAccessible(StatusPart *part) : QAccessibleWidget(part, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const StatusPart *>(object())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *makeStatusPartAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(StatusPart::staticMetaObject.className()))
        return new StatusPartAccessible(static_cast<StatusPart *>(object));
    return nullptr;
}

} // namespace

StatusPart::StatusPart(int width, bool cutByTheEdge, QWidget *parent)
    : QWidget(parent),
      width_(width),
      cutByTheEdge_(cutByTheEdge)
{
    // Only the first part constructed installs the factory; later parts share it.
    static const bool accessible = [] {
        QAccessible::installFactory(makeStatusPartAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    fitToFont();
}

void StatusPart::fitToFont()
{
    const int height = QFontMetrics(font()).height();
    // A part cut by the edge may be squeezed down to nothing; any other keeps its full width.
    setMinimumSize(cutByTheEdge_ ? 0 : width_, height);
    setMaximumSize(width_, height);
    placeCharacters(0);
}

QSize StatusPart::sizeHint() const { return {width_, minimumHeight()}; }

QSize StatusPart::minimumSizeHint() const { return minimumSize(); }

void StatusPart::setText(const QString &text)
{
    if (text == text_)
        return;
    qsizetype same = 0;
    while (same < text.size() && same < text_.size() && text[same] == text_[same])
        ++same;
    // A shared high surrogate whose low half differs would split a pair, so the pair is placed
    // again whole: old "a😀" and new "a😁" share two units, and same drops to 1.
    if (same > 0 && text[same - 1].isHighSurrogate())
        --same;
    // Read before the edges are placed again, so the pixels of a longer old text are cleared too.
    const qreal oldEnd = edges_.back();
    text_ = text;
    placeCharacters(same);
    const qreal from = edges_[static_cast<size_t>(same)];
    const qreal to = std::max(oldEnd, edges_.back());
    const int left = static_cast<int>(std::floor(from));
    // Edges are fractional: from 10.4 to 30.2 repaints x 10 to 31, a width of 22.
    update(left, 0, static_cast<int>(std::ceil(to)) - left + 1, height());
    // The counts part changes with every key: with no assistive technology
    // listening, a new text costs no more than asking.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void StatusPart::placeCharacters(qsizetype from)
{
    const QFontMetricsF metrics(font());
    edges_.resize(static_cast<size_t>(text_.size()) + 1);
    // The edge of the first changed character depends only on the unchanged characters before it,
    // so it stays valid.
    qreal x = edges_[static_cast<size_t>(from)];
    for (qsizetype i = from; i < text_.size();) {
        const qsizetype units = text_[i].isHighSurrogate() && i + 1 < text_.size() ? 2 : 1;
        // Both units of a pair get the same left edge, so any unit index finds where its character
        // starts.
        for (qsizetype k = 0; k < units; ++k)
            edges_[static_cast<size_t>(i + k)] = x;
        // Each character is measured alone, so a change never moves the characters before it.
        x += units == 1 ? metrics.horizontalAdvance(text_[i]) : metrics.horizontalAdvance(text_.mid(i, 2));
        i += units;
    }
    edges_.back() = x;
}

void StatusPart::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font());
    // Centres the font's line height in the part's height.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    const QRect area = event->rect();
    for (qsizetype i = 0; i < text_.size();) {
        const qsizetype units = text_[i].isHighSurrogate() && i + 1 < text_.size() ? 2 : 1;
        const qreal left = edges_[static_cast<size_t>(i)];
        const qreal right = edges_[static_cast<size_t>(i + units)];
        // Skips characters wholly outside the area being repainted; right() is one pixel short of
        // the area's end, hence the + 1.
        if (right >= area.left() && left <= area.right() + 1 && !text_[i].isSpace())
            painter.drawText(QPointF(left, baseline), text_.mid(i, units));
        i += units;
    }
}

void StatusPart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitToFont();
        update();
    }
}

} // namespace qtgui
