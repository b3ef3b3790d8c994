#include "QtFontAndColourDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace qtgui {

FontAndColourDialog::FontAndColourDialog(const QFont &font, const QColor &colour, QWidget *parent)
    : QDialog(parent),
      fonts_(new QFontDialog(this)),
      colours_(new QColorDialog(this))
{
    // Both pickers are dialogs of their own; here they are plain parts of
    // this one, which alone confirms or cancels.
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setCurrentFont(font);
    colours_->setWindowFlags(Qt::Widget);
    colours_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    colours_->setCurrentColor(colour);
    fonts_->installEventFilter(this);
    colours_->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pickers = new QHBoxLayout;
    pickers->addWidget(fonts_);
    pickers->addWidget(colours_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addWidget(buttons);
}

QFont FontAndColourDialog::currentFont() const { return fonts_->currentFont(); }

QColor FontAndColourDialog::currentColour() const { return colours_->currentColor(); }

bool FontAndColourDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A picker would take Escape or Enter as closing itself and leave a gap
    // in this dialog; they close this dialog instead.
    if (event->type() == QEvent::KeyPress && (watched == fonts_ || watched == colours_)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Cancel)) {
            reject();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qtgui
