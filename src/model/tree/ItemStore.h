// The memory of one tree below its root: the items, their lists of children and the texts read
// from a file, taken in a few large blocks.
//
// Lifetime, the one rule: the root owns the store (made by its first AddChild or read), and
// everything in the store lives until the root is destroyed or cleared. Clearing any other item
// destroys its subtree's items (their assigned texts are freed at once) but leaves their memory
// to the store. Texts read from the file lie in the store; an assigned text is the item's own.
#pragma once

#include "model/tree/Arena.h"
#include "model/tree/ItemList.h"

#include <span>

class ItemStore {
public:
    explicit ItemStore(const TItem& owner) : fOwner(owner) {}
    ItemStore(const ItemStore&) = delete;
    ItemStore& operator=(const ItemStore&) = delete;

    bool OwnedBy(const TItem& item) const { return &fOwner == &item; }

    // A new item with every field at its default, its memory in this store.
    TItem* NewItem();
    ItemList NoChildren();
    // Appends child; a full list moves to a block of twice the room.
    void Append(ItemList& children, TItem* child);
    // Makes items the whole list, in a block of exactly their number.
    void Assign(ItemList& children, std::span<TItem* const> items);
    char16_t* NewUnits(size_t count);

private:
    ItemList::Block* NewBlock(uint32_t capacity);

    const TItem& fOwner;
    ItemList::Block fNoChildren{this, 0, 0};
    Arena fObjects;
    Arena fUnits;
};
