#pragma once

#include "platform/TextSource.h"

#include <QString>
#include <utility>
#include <vector>

class QTextDocument;

namespace qtgui {

// An editor document's text as it was when this was made, handed over as
// GBK a part at a time: each line break becomes the line end the editor
// writes for it, just as the editor's text() writes them. Only the copy is
// made on the GUI thread; the conversion happens in the reader's thread, as
// far as it reads.
class DocumentText : public platform::TextSource {
public:
    // Line ends other than the text's own, each by the number of the line
    // break it is (the first is 0), in order.
    using OwnLineEnds = std::vector<std::pair<qsizetype, QString>>;

    DocumentText(const QTextDocument &document, QString lineEnd, OwnLineEnds ownLineEnds);

    bool readMore(Text &into) override;

    // How far the reading has come, in the document's UTF-16 units.
    qsizetype unitsRead() const { return read_; }
    qsizetype units() const { return raw_.size(); }

private:
    const QString raw_;
    const QString lineEnd_;
    const OwnLineEnds ownLineEnds_;
    qsizetype read_ = 0;
    qsizetype lineBreaksRead_ = 0;
    size_t ownLineEndsRead_ = 0;
};

} // namespace qtgui
