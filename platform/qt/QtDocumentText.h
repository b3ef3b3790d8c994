#pragma once

#include "platform/TextSource.h"

#include <QString>

class QTextDocument;

namespace qtgui {

// An editor document's text as it was when this was made, handed over as
// GBK a part at a time: line breaks become the editor's line end, just as the
// editor's text() writes them. Only the copy is made on the GUI thread; the
// conversion happens in the reader's thread, as far as it reads.
class DocumentText : public platform::TextSource {
public:
    DocumentText(const QTextDocument &document, QString lineEnd);

    bool readMore(Text &into) override;

private:
    const QString raw_;
    const QString lineEnd_;
    qsizetype read_ = 0;
};

} // namespace qtgui
