/*
 * Walks the tree with an explicit stack of frames, each holding a parent and the index of its next
 * child, and counts records to fetch each reference by its pre-order place. The visitor gets a
 * view of the shared rows, which holds good only during the call.
 */
#include "cli/PairWalk.h"

#include "model/paths/ReferenceMatch.h"

void WalkPair(TItem& root, const ReferenceMatch& match, const std::function<void(const PairVisit&)>& visit)
{
    // The walk is the match's own pre-order, so that each record's reference costs no look-up.
    struct Frame {
        TItem* parent;
        uint32_t next;
    };
    std::vector<Frame> frames{{&root, 0}};
    ChildRows rows;
    size_t place = 0;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.parent->Children().size()) {
            frames.pop_back();
            // The root has no row of its own, so rows is already empty when its frame goes.
            if (!rows.empty())
                rows.pop_back();
            continue;
        }
        TItem& record = *frame.parent->Children()[frame.next];
        rows.push_back(frame.next);
        // Advanced before the push below, which may move the frames and leave this reference
        // dangling.
        ++frame.next;
        // The count is raised first, so the root's first child has place 1.
        visit({record, match.ReferenceInPreOrder(++place), rows});
        if (record.Children().empty())
            rows.pop_back();
        else
            frames.push_back({&record, 0});
    }
}
