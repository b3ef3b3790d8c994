#include "QtPlainTextEdit.h"

#include "QtPlainTextLayout.h"

namespace qtgui {

// The document is made as QPlainTextEdit makes its own, with the layout that
// never looks for the widest line.
PlainTextEdit::PlainTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *text = new QTextDocument(this);
    auto *layout = new PlainTextLayout(text);
    layout->setPaintDevice(viewport());
    text->setDocumentLayout(layout);
    text->setDefaultFont(font());
    text->setTextWidth(-1);
    setDocument(text);
}

} // namespace qtgui
