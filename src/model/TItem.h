// One record of a resource file and one node of the resource tree; it owns its children.
#pragma once

#include "DatFormat.h"
#include "ItemList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ItemNode;
class TStream;

class TItem {
public:
    TItem();
    ~TItem();
    TItem(const TItem&) = delete;
    TItem& operator=(const TItem&) = delete;

    // Resets every field but FNode to its default and destroys the whole subtree.
    void Clear();
    // Appends a new default item and returns it.
    TItem* AddChild();
    const ItemList<TItem>& Children() const { return FChildren; }

    // Items of the subtree, this one included; throws IntegerOverflow past 2,147,483,647.
    int32_t CountItems() const;
    // Texts of all descendants in pre-order, each non-empty one followed by CR LF CR LF;
    // steps the progress once per item of the subtree.
    std::u16string CombinedText() const;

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
    int32_t FCount;
    int32_t FAttr1;
    int32_t FAttr2;
    uint8_t FBlockKind;
    uint8_t FItemType;
    bool FFound;
    std::u16string FName;
    std::u16string FText;
    ItemNode* FNode = nullptr;

private:
    // Destroys subtrees one item at a time, so that depth never reaches the call stack.
    static void DestroySubtrees(ItemList<TItem>&& children);

    ItemList<TItem> FChildren;
};
