/*
 * Measures how many levels lie below an item by counting up on entering and down on leaving each
 * item that has a parent.
 */
#include "ViewDepth.h"

#include "TItem.h"
#include "TreeWalk.h"

#include <algorithm>

int SubtreeDepth(const TItem& item)
{
    int depth = 0;
    int deepest = 0;
    WalkSubtree(
        item,
        [&](const TItem&, const TItem* parent) {
            // The starting item comes without a parent and is not counted: item, child and
            // grandchild give 2.
            if (parent)
                deepest = std::max(deepest, ++depth);
        },
        [&](const TItem&, const TItem* parent) {
            if (parent)
                --depth;
        });
    return deepest;
}
