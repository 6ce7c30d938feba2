// Depth-first walk over a subtree with a stack of its own, so depth costs heap, not call stack.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

// enter(item, parent) runs in pre-order, leave(item, parent) in post-order; parent is nullptr
// for the item the walk starts at. Children are visited first to last, by index. A callback
// that takes a third argument gets the item's depth: 0 for the item the walk starts at.
template <class Item, class Enter, class Leave>
void WalkSubtree(Item& top, Enter&& enter, Leave&& leave)
{
    const auto call = [](auto& callback, Item& item, Item* parent, size_t depth) {
        if constexpr (std::is_invocable_v<decltype(callback), Item&, Item*, size_t>)
            callback(item, parent, depth);
        else
            callback(item, parent);
    };
    struct Frame {
        Item* item;
        size_t next;
    };
    std::vector<Frame> frames;
    call(enter, top, static_cast<Item*>(nullptr), 0);
    frames.push_back({&top, 0});
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next < frame.item->Children().size()) {
            Item& child = *frame.item->Children()[frame.next++];
            Item* parent = frame.item;
            call(enter, child, parent, frames.size());
            frames.push_back({&child, 0});
        } else {
            Item* item = frame.item;
            frames.pop_back();
            call(leave, *item, frames.empty() ? static_cast<Item*>(nullptr) : frames.back().item, frames.size());
        }
    }
}
