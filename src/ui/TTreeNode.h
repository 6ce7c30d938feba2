// A node of the tree view: shows one item and is the node the item's search mark is drawn on.
#pragma once

#include "ItemNode.h"

#include <QTreeWidgetItem>

class TImageList;
class TItem;

class TTreeNode final : public QTreeWidgetItem, public ItemNode {
public:
    // The label is the item's name until one is set; the icon follows the image index. Neither
    // is stored in the node: a million nodes would hold a million copies.
    TTreeNode(TItem& item, const TImageList& images);
    // Leaves the item without a node, so that no walk acts through a node that is gone.
    ~TTreeNode() override;

    TItem& Item() const { return fItem; }
    int ImageIndex() const { return fImageIndex; }
    void SetImageIndex(int index) override;
    QVariant data(int column, int role) const override;

private:
    TItem& fItem;
    const TImageList& fImages;
    int fImageIndex = 0;
};
