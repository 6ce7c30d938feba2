// The memory of one tree below its root: the items, their lists of children and the texts read
// from a file, taken in a few large blocks.
//
// Lifetime, the one rule: the root owns the store (made by its first AddChild or read), and
// everything in the store lives until the root is destroyed or cleared. Clearing any other item
// destroys its subtree's items (their assigned texts are freed at once) but leaves their memory
// to the store. Texts read from a file lie in the file's bytes, which the store keeps (or in the
// store's own runs where they cannot); an assigned text is the item's own.
#pragma once

#include "model/tree/Arena.h"
#include "model/tree/FileBuffer.h"
#include "model/tree/ItemList.h"

#include <span>
#include <vector>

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

    // Keeps the bytes of a file read whole, for texts that refer to them, as long as the store.
    const FileBuffer& KeepFile(FileBuffer bytes);
    const std::vector<FileBuffer>& Files() const { return fFiles; }
    // The same byte of a kept file to write to, for the reader that aligns texts where they lie;
    // null when bytes lies in none.
    uint8_t* FileByteAt(const uint8_t* byte);

private:
    ItemList::Block* NewBlock(uint32_t capacity);

    const TItem& fOwner;
    ItemList::Block fNoChildren{this, 0, 0};
    Arena fObjects;
    Arena fUnits;
    std::vector<FileBuffer> fFiles;
};
