#include "TreeBuilder.h"

#include "Progress.h"
#include "TItem.h"
#include "TTreeNode.h"
#include "TTreeView.h"
#include "TreeWalk.h"

#include <algorithm>
#include <vector>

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
    // A node joins its parent together with its siblings, once all of them are complete: one
    // insertion per parent instead of one per node, each of which the view answers with a round
    // of signals. Nodes are still created in pre-order and placed after their siblings in list
    // order, never moved.
    // Nodes still waiting for their parent, by the level of that parent (the root's is 0).
    // Should the walk fail, the nodes that never joined the view go with this.
    struct Pending : std::vector<QList<QTreeWidgetItem*>> {
        ~Pending()
        {
            for (const QList<QTreeWidgetItem*>& nodes : *this)
                qDeleteAll(nodes);
        }
    } pending;
    size_t level = 0;
    WalkSubtree(
        item,
        [&](TItem& child, TItem* parent) {
            auto* node = new TTreeNode(child, images);
            if (!parent) {
                view.addTopLevelItem(node);
                return;
            }
            if (pending.size() <= level)
                pending.resize(level + 1);
            pending[level].append(node);
            ++level;
        },
        [&](TItem& done, TItem* parent) {
            if (level < pending.size() && !pending[level].isEmpty()) {
                static_cast<TTreeNode*>(done.FNode)->addChildren(pending[level]);
                pending[level].clear();
            }
            if (parent)
                --level;
            StepProgress();
        });
}
