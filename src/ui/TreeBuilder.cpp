#include "TreeBuilder.h"

#include "Progress.h"
#include "TItem.h"
#include "TTreeNode.h"
#include "TTreeView.h"
#include "TreeWalk.h"
#include "UiText.h"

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
            // The node is complete before it joins the view, so the view learns of it once.
            auto* node = new TTreeNode(child, ToQString(child.FName), images);
            if (parent)
                static_cast<TTreeNode*>(parent->FNode)->addChild(node);
            else
                view.addTopLevelItem(node);
        },
        [](TItem&, TItem*) { StepProgress(); });
}
