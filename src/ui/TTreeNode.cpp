#include "TTreeNode.h"

#include "TImageList.h"
#include "TItem.h"

TTreeNode::TTreeNode(TItem& item, const QString& label, const TImageList& images)
    : QTreeWidgetItem(QTreeWidgetItem::UserType)
    , fItem(item)
    , fImages(images)
{
    setText(0, label);
    setIcon(0, fImages.Icon(fImageIndex));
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
    setIcon(0, fImages.Icon(index));
}
