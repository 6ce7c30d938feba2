#include "TreeBuilder.h"

#include "Progress.h"
#include "TItem.h"
#include "TTreeNode.h"
#include "TTreeView.h"
#include "TreeWalk.h"

#include <algorithm>

int SubtreeDepth(const TItem& item)
{
    int depth = 0;
    int deepest = 0;
    WalkSubtree(
        item,
        [&](const TItem&, const TItem* parent) {
            if (parent)
                deepest = std::max(deepest, ++depth);
        },
        [&](const TItem&, const TItem* parent) {
            if (parent)
                --depth;
        });
    return deepest;
}

void AddToTree(TItem& item, TTreeView& view, const TImageList& images)
{
    WalkSubtree(
        item,
        [&](TItem& child, TItem* parent) {
            auto* node = new TTreeNode(child, images);
            if (parent)
                static_cast<TTreeNode*>(parent->FNode)->addChild(node);
            else
                view.addTopLevelItem(node);
        },
        [](TItem&, TItem*) { StepProgress(); });
}
