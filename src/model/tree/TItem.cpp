/*
 * Creates, replaces and destroys the items below an item, and walks them to count them or join
 * their texts. The root makes the ItemStore when first needed and deletes it; the other items
 * reach that store through their child lists. Their memory belongs to the store, so they are ended
 * by an explicit destructor call and never deleted.
 */
#include "model/tree/TItem.h"

#include "model/tree/ItemNode.h"
#include "model/tree/ItemStore.h"
#include "model/tree/RangeErrors.h"
#include "model/tree/TreeWalk.h"
#include "progress/Progress.h"

#include <limits>
#include <unordered_set>
#include <vector>

// A million items are a million times this size, in the store's blocks.
static_assert(sizeof(TItem) <= 48);

TItem::~TItem()
{
    // The children go first, as their memory lies in the store deleted next.
    DestroyChildren();
    if (ItemStore* store = FChildren.Store(); store && store->OwnedBy(*this))
        delete store;
}

void TItem::Clear()
{
    FBlockKind = 255;
    FCount = 0;
    FAttr1 = 0;
    FAttr2 = 1;
    FItemType = 0;
    FName.clear();
    FText.clear();
    FFound = false;
    DestroyChildren();
    if (ItemStore* store = FChildren.Store(); store && store->OwnedBy(*this)) {
        delete store;
        // The list pointed at a block inside the deleted store. Null lets the next AddChild make a
        // new one.
        FChildren = {};
    }
}

TItem* TItem::AddChild()
{
    ItemStore& store = Store();
    TItem* child = store.NewItem();
    store.Append(FChildren, child);
    return child;
}

void TItem::KeepChildren(std::span<TItem* const> order)
{
    const std::unordered_set<const TItem*> kept(order.begin(), order.end());
    for (TItem* child : FChildren) {
        // The memory stays with the store; only what the item owns goes now.
        if (!kept.count(child))
            child->~TItem();
    }
    // Assign copies order into a new block, so the survivors also take the sequence order gives
    // them.
    Store().Assign(FChildren, order);
}

const FileBuffer& TItem::KeepFileBytes(FileBuffer bytes)
{
    return Store().KeepFile(std::move(bytes));
}

std::span<const FileBuffer> TItem::FileBytes() const
{
    if (const ItemStore* store = FChildren.Store())
        return store->Files();
    return {};
}

ItemStore& TItem::Store()
{
    // The empty block set here is the only way back to the new store; the destructor and Clear
    // find it there to delete it.
    if (!FChildren.Store())
        FChildren = (new ItemStore(*this))->NoChildren();
    return *FChildren.Store();
}

void TItem::DestroyChildren()
{
    if (FChildren.empty())
        return;
    // Copied out before the list is emptied; from here on this vector is the only record of what
    // is left to destroy.
    std::vector<TItem*> doomed(FChildren.begin(), FChildren.end());
    FChildren = FChildren.Store()->NoChildren();
    while (!doomed.empty()) {
        TItem* item = doomed.back();
        doomed.pop_back();
        // The item's children join the vector and its own list is emptied, so its destructor finds
        // none and does not recurse, however deep the tree.
        if (!item->FChildren.empty()) {
            doomed.insert(doomed.end(), item->FChildren.begin(), item->FChildren.end());
            item->FChildren = item->FChildren.Store()->NoChildren();
        }
        // The memory stays with the store; only what the item owns goes now.
        item->~TItem();
    }
}
int32_t TItem::CountItems() const
{
    int32_t count = 0;
    WalkSubtree(
        *this,
        [&count](const TItem&, const TItem*) {
            // Tested before the increment, as signed overflow is undefined. The item itself is
            // counted too.
            if (count == std::numeric_limits<int32_t>::max())
                throw IntegerOverflow();
            ++count;
        },
        [](const TItem&, const TItem*) {});
    return count;
}

std::u16string TItem::CombinedText() const
{
    static constexpr std::u16string_view kBreaks = u"\r\n\r\n";
    // Sized once: growing a text of hundreds of megabytes by doubling costs more than the walk.
    size_t length = 0;
    WalkSubtree(
        *this,
        [this, &length](const TItem& item, const TItem*) {
            // The same test as in the second walk, so the reserved length is exact: texts of 2 and
            // 1 units need 2 + 4 + 1 + 4 = 11.
            if (&item != this && !item.FText.empty())
                length += item.FText.size() + kBreaks.size();
        },
        [](const TItem&, const TItem*) {});

    std::u16string result;
    result.reserve(length);
    WalkSubtree(
        *this,
        [this, &result](const TItem& item, const TItem*) {
            if (&item != this && !item.FText.empty()) {
                result += item.FText;
                result += kBreaks;
            }
        },
        [](const TItem&, const TItem*) { StepProgress(); });
    return result;
}

void TItem::UpdateIcon() const
{
    if (FNode)
        FNode->SetImageIndex(IsFound());
}
