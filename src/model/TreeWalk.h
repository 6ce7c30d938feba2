// Depth-first walk over a subtree with a stack of its own, so depth costs heap, not call stack.
#pragma once

#include <vector>

// enter(item, parent) runs in pre-order, leave(item, parent) in post-order; parent is nullptr
// for the item the walk starts at. Children are visited first to last, by index.
template <class Item, class Enter, class Leave>
void WalkSubtree(Item& top, Enter&& enter, Leave&& leave)
{
    struct Frame {
        Item* item;
        size_t next;
    };
    std::vector<Frame> frames;
    enter(top, static_cast<Item*>(nullptr));
    frames.push_back({&top, 0});
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next < frame.item->Children().size()) {
            Item& child = *frame.item->Children()[frame.next++];
            Item* parent = frame.item;
            enter(child, parent);
            frames.push_back({&child, 0});
        } else {
            Item* item = frame.item;
            frames.pop_back();
            leave(*item, frames.empty() ? static_cast<Item*>(nullptr) : frames.back().item);
        }
    }
}
