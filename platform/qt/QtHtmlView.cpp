#include "QtHtmlView.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QImage>
#include <QString>
#include <QTextDocument>

namespace qtgui {

HtmlView::HtmlView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &link) {
        const QString scheme = link.scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
            QDesktopServices::openUrl(link);
    });
}

// An empty answer would not do: the document then opens a local name
// itself, and its image handler loads an image that did not decode by its
// bare name. So every resource is answered with something of its kind that
// is there already: one clear pixel for an image, nothing for the rest.
QVariant HtmlView::loadResource(int type, const QUrl &)
{
    if (type == QTextDocument::ImageResource) {
        static const QImage nothingShown = [] {
            QImage pixel(1, 1, QImage::Format_ARGB32);
            pixel.fill(Qt::transparent);
            return pixel;
        }();
        return nothingShown;
    }
    if (type == QTextDocument::StyleSheetResource)
        return QString();
    return QByteArray();
}

} // namespace qtgui
