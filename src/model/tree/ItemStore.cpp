/*
 * Places items, child lists and text units in arenas, which free nothing singly and run no
 * destructors, so TItem ends the items itself. A child list is one block, its head followed by the
 * pointers. A list that outgrows its block moves to a new one, and the old block stays in the
 * arena until the store goes.
 */
#include "model/tree/ItemStore.h"

#include "model/tree/TItem.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

TItem* ItemStore::NewItem()
{
    return new (fObjects.Allocate(sizeof(TItem), alignof(TItem))) TItem(NoChildren());
}

ItemList ItemStore::NoChildren()
{
    ItemList list;
    list.fBlock = &fNoChildren;
    return list;
}

void ItemStore::Append(ItemList& children, TItem* child)
{
    const uint32_t size = static_cast<uint32_t>(children.size());
    // The shared empty block has capacity 0, so the first child always brings a new block and the
    // shared one is never written to.
    if (size == children.fBlock->capacity) {
        if (size == std::numeric_limits<uint32_t>::max())
            throw std::bad_alloc();
        // Room grows 4, 8, 16 and so on, reckoned in 64 bits so that doubling cannot wrap before
        // the cap.
        const uint64_t wanted = size == 0 ? 4 : uint64_t{size} * 2;
        ItemList::Block* grown =
            NewBlock(static_cast<uint32_t>(std::min<uint64_t>(wanted, std::numeric_limits<uint32_t>::max())));
        std::copy(children.begin(), children.end(), reinterpret_cast<TItem**>(grown + 1));
        grown->size = size;
        children.fBlock = grown;
    }
    children.Slots()[size] = child;
    ++children.fBlock->size;
}

void ItemStore::Assign(ItemList& children, std::span<TItem* const> items)
{
    if (items.empty()) {
        children = NoChildren();
        return;
    }
    if (items.size() > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    ItemList::Block* block = NewBlock(static_cast<uint32_t>(items.size()));
    std::copy(items.begin(), items.end(), reinterpret_cast<TItem**>(block + 1));
    block->size = block->capacity;
    children.fBlock = block;
}

char16_t* ItemStore::NewUnits(size_t count)
{
    return static_cast<char16_t*>(fUnits.Allocate(count * sizeof(char16_t), alignof(char16_t)));
}

const FileBuffer& ItemStore::KeepFile(FileBuffer bytes)
{
    // A later KeepFile may move the FileBuffer objects and end this reference; the bytes they
    // point to keep their address.
    return fFiles.emplace_back(std::move(bytes));
}

uint8_t* ItemStore::FileByteAt(const uint8_t* byte)
{
    for (FileBuffer& file : fFiles) {
        if (file.Holds(byte))
            return file.Data() + (byte - file.Data());
    }
    return nullptr;
}

ItemList::Block* ItemStore::NewBlock(uint32_t capacity)
{
    // The pointers start right after the head, so its size must leave them aligned.
    static_assert(alignof(ItemList::Block) >= alignof(TItem*) && sizeof(ItemList::Block) % alignof(TItem*) == 0);
    void* memory = fObjects.Allocate(sizeof(ItemList::Block) + sizeof(TItem*) * size_t{capacity},
                                     alignof(ItemList::Block));
    return new (memory) ItemList::Block{this, 0, capacity};
}
