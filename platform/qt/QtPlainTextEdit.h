#pragma once

#include <QPlainTextEdit>

namespace qtgui {

// The editor's widget: a QPlainTextEdit whose document is laid out by a
// PlainTextLayout.
class PlainTextEdit : public QPlainTextEdit {
public:
    explicit PlainTextEdit(QWidget *parent = nullptr);
};

} // namespace qtgui
