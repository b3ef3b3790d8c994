#pragma once

#include <QDialog>

class QColorDialog;
class QFontDialog;

namespace qtgui {

// The font dialog with a colour picker beside it: the desktop font dialogs
// that the program's font command reads back from carry a text colour.
class FontAndColourDialog : public QDialog {
    Q_OBJECT

public:
    FontAndColourDialog(const QFont &font, const QColor &colour, QWidget *parent);

    QFont currentFont() const;
    QColor currentColour() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFontDialog *fonts_;
    QColorDialog *colours_;
};

} // namespace qtgui
