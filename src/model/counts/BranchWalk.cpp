/*
 * Walks a tree depth-first on its own stack of frames and hands each branch to a callback with the
 * child indexes that lead to it from the root.
 */
#include "model/counts/BranchWalk.h"

#include "model/tree/ItemType.h"
#include "model/tree/TItem.h"

void ForEachBranch(const TItem& root, const std::function<void(const TItem& branch, const ChildRows& rows)>& visit)
{
    struct Frame {
        const TItem* item;
        uint32_t next;
    };
    std::vector<Frame> frames{{&root, 0}};
    ChildRows at;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.item->Children().size()) {
            frames.pop_back();
            // The root's frame added no row, so none is left to take off when it goes.
            if (!at.empty())
                at.pop_back();
            continue;
        }
        const TItem& item = *frame.item->Children()[frame.next];
        at.push_back(frame.next++);
        if (item.FItemType == kBranchType)
            visit(item, at);
        frames.push_back({&item, 0});
    }
}
