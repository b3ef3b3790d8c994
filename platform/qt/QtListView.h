#pragma once

#include "platform/Gui.h"

class QTreeWidget;

namespace qtgui {

// A list view on a QTreeWidget whose rows are its top-level items.
class ListView : public platform::ListView {
public:
    explicit ListView(QTreeWidget *tree) : tree_(tree) {}
    int insertRow() override;
    void setCellText(int row, int column, const Text &text) override;
    Text cellText(int row, int column) const override;
    int rowCount() const override;
    int selectedRow() const override;
    void deleteRow(int row) override;

private:
    QTreeWidget *tree_;
};

} // namespace qtgui
