#include "TTreeNode.h"

#include "TImageList.h"
#include "TItem.h"
#include "UiText.h"

#include <QTreeWidget>

TTreeNode::TTreeNode(TItem& item, const TImageList& images)
    : QTreeWidgetItem(QTreeWidgetItem::UserType)
    , fItem(item)
    , fImages(images)
{
    fItem.FNode = this;
}

TTreeNode::~TTreeNode()
{
    if (fItem.FNode == this)
        fItem.FNode = nullptr;
}

void TTreeNode::SetImageIndex(int index)
{
    // A search sets every icon of the tree: only a change is worth a repaint.
    if (index == fImageIndex)
        return;
    fImageIndex = index;
    // data() answers with the icon; the view only needs to repaint the node where it shows.
    // Nothing is stored: a search that marks a million nodes would allocate for each.
    if (QTreeWidget* view = treeWidget()) {
        const QRect area = view->visualItemRect(this);
        if (!area.isEmpty())
            view->viewport()->update(area);
    }
}

QVariant TTreeNode::data(int column, int role) const
{
    if (column == 0 && role == Qt::DecorationRole)
        return fImages.Icon(fImageIndex);
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        QVariant label = QTreeWidgetItem::data(column, role);
        return label.isValid() ? label : QVariant(ToQString(fItem.FName));
    }
    return QTreeWidgetItem::data(column, role);
}
