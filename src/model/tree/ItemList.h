// The children of an item, in file order, as one pointer to a block in the tree's store that
// holds the store, the count, the room and the children's addresses. An item of a store without
// children points at the store's empty block, so that every item finds the store it adds to.
#pragma once

#include <cstddef>
#include <cstdint>

class ItemStore;
class TItem;

class ItemList {
public:
    size_t size() const { return fBlock ? fBlock->size : 0; }
    bool empty() const { return size() == 0; }
    TItem* operator[](size_t index) const { return Slots()[index]; }
    TItem* front() const { return Slots()[0]; }
    TItem* back() const { return Slots()[size() - 1]; }
    TItem* const* begin() const { return Slots(); }
    TItem* const* end() const { return Slots() + size(); }

private:
    friend class ItemStore;
    friend class TItem;

    struct Block {
        ItemStore* store;
        uint32_t size;
        uint32_t capacity;
    };

    // The addresses follow the block's head; an empty list has none.
    TItem** Slots() const { return fBlock ? reinterpret_cast<TItem**>(fBlock + 1) : nullptr; }
    ItemStore* Store() const { return fBlock ? fBlock->store : nullptr; }

    // Null for a root that has no store yet, or no longer after a Clear.
    Block* fBlock = nullptr;
};
