// A walk over a subtree in pre-order that stops after every item, so that a caller can spread
// the walk over time; like WalkSubtree it keeps its own stack, so depth costs heap only.
#pragma once

#include <cstddef>
#include <vector>

template <class Item>
class PreOrderCursor {
public:
    explicit PreOrderCursor(Item& top) : fNext(&top) {}

    // The item the next call of Take returns, or nullptr once the walk is over.
    Item* Next() const { return fNext; }

    // Returns the next item (never nullptr: check Next first) and moves past it.
    Item& Take()
    {
        Item& item = *fNext;
        if (!item.Children().empty()) {
            fAncestors.push_back({&item, 1});
            fNext = item.Children()[0];
            return item;
        }
        fNext = nullptr;
        while (!fAncestors.empty()) {
            Frame& frame = fAncestors.back();
            if (frame.next < frame.item->Children().size()) {
                fNext = frame.item->Children()[frame.next++];
                break;
            }
            fAncestors.pop_back();
        }
        return item;
    }

private:
    struct Frame {
        Item* item;
        size_t next;
    };
    Item* fNext;
    std::vector<Frame> fAncestors;
};
