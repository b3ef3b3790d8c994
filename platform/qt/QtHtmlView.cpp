#include "QtHtmlView.h"

#include <QDesktopServices>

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

QVariant HtmlView::loadResource(int, const QUrl &) { return {}; }

} // namespace qtgui
