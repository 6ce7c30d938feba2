// One record of a resource file and one node of the resource tree; it owns its children. The
// items below a root live in the root's store: ItemStore.h says how long.
#pragma once

#include "model/tree/ItemList.h"
#include "model/tree/ItemType.h"
#include "model/tree/WideText.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class FileBuffer;
class ItemNode;
class ItemStore;
class TStream;

class TItem {
public:
    // A root: an item of no store, which makes its own store when it first gets children.
    TItem() = default;
    ~TItem();
    TItem(const TItem&) = delete;
    TItem& operator=(const TItem&) = delete;

    // Resets every field but FNode to its default and destroys the whole subtree.
    void Clear();
    // Appends a new default item and returns it.
    TItem* AddChild();
    // Makes order the whole list of children, in that order. Each item of order must be a child of
    // this item now, once; the children it leaves out are destroyed with their subtrees.
    void KeepChildren(std::span<TItem* const> order);
    const ItemList& Children() const { return FChildren; }

    // Items of the subtree, this one included; throws IntegerOverflow past 2,147,483,647.
    int32_t CountItems() const;
    // Texts of all descendants in pre-order, each non-empty one followed by CR LF CR LF;
    // steps the progress once per item of the subtree.
    std::u16string CombinedText() const;

    // For a root about to read a file whole: the tree keeps bytes, and the texts the reader then
    // reads from them are left there. Returns the kept bytes, to read from.
    const FileBuffer& KeepFileBytes(FileBuffer bytes);
    // The files' bytes the tree's texts may refer to; none for an item of no store.
    std::span<const FileBuffer> FileBytes() const;

    // Reader: one block (kind, count, records), one full record, one short record.
    void LoadBlock(TStream& stream);
    void LoadFull(TStream& stream);
    void LoadShort(TStream& stream);
    // Writer: the same three forms, byte for byte as read.
    void SaveBlock(TStream& stream) const;
    void SaveFull(TStream& stream) const;
    void SaveShort(TStream& stream) const;

    // Recomputes the marks of the subtree for an already upper-cased pattern; adds the number
    // of items whose own text matches to count. Returns this item's mark.
    bool Search(std::u16string_view pattern, uint32_t& count);
    // Sets the mark of every item of the subtree to value.
    void SetFound(bool value);
    int IsFound() const { return FFound ? 1 : 0; }
    // Shows the mark on the node; an item without a node has nothing to update.
    void UpdateIcon() const;

    // The three one-byte fields sit together: a million items are a million times this size.
    int32_t FCount = 0;
    int32_t FAttr1 = 0;
    int32_t FAttr2 = 1;
    uint8_t FBlockKind = 255;
    uint8_t FItemType = 0;
    bool FFound = false;
    WideText FName;
    WideText FText;
    ItemNode* FNode = nullptr;

private:
    friend class BlockReader;
    friend class ItemStore;

    explicit TItem(ItemList noChildren) : FChildren(noChildren) {}
    // The store this item's children come from, made for a root that has none yet.
    ItemStore& Store();
    // Destroys the items below this one one at a time, so that depth never reaches the call stack.
    void DestroyChildren();

    ItemList FChildren;
};
