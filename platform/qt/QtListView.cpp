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

// The view would pass the selection on to a neighbour of a removed selected
// row; then a second "删除" would remove an entry the user never chose.
void ListView::deleteRow(int row)
{
    QTreeWidgetItem *item = tree_->topLevelItem(row);
    if (!item)
        return;
    const bool wasSelected = item->isSelected();
    delete tree_->takeTopLevelItem(row);
    if (wasSelected)
        tree_->clearSelection();
}

} // namespace qtgui
