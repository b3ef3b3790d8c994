#pragma once

#include <QTextBrowser>

namespace qtgui {

// Shows a page from outside the program: it loads nothing on the page's
// behalf (no images, style sheets or files, local or not), and a link the
// user clicks opens in the desktop's browser instead of inside the view.
class HtmlView : public QTextBrowser {
public:
    explicit HtmlView(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace qtgui
