#include "QtListView.h"

#include "QtText.h"

#include <QTreeWidget>

namespace qtgui {

int ListView::insertRow()
{
    tree_->addTopLevelItem(new QTreeWidgetItem);
    return tree_->topLevelItemCount() - 1;
}

void ListView::setCellText(int row, int column, const Text &text)
{
    if (QTreeWidgetItem *item = tree_->topLevelItem(row); item && column >= 0 && column < tree_->columnCount())
        item->setText(column, toQString(text));
}

Text ListView::cellText(int row, int column) const
{
    const QTreeWidgetItem *item = tree_->topLevelItem(row);
    if (!item || column < 0 || column >= tree_->columnCount())
        return {};
    return fromQString(item->text(column));
}

int ListView::rowCount() const { return tree_->topLevelItemCount(); }

int ListView::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = tree_->selectedItems();
    return selected.isEmpty() ? -1 : tree_->indexOfTopLevelItem(selected.constFirst());
}

void ListView::deleteRow(int row) { delete tree_->takeTopLevelItem(row); }

} // namespace qtgui
