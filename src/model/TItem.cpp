/*
 * Creates, resets and destroys items, and answers questions about a whole subtree. Counting and
 * joining texts go through WalkSubtree, while destruction keeps a list of its own that takes
 * children out of an item before the item dies. Both hold their pending items on the heap, so a
 * deeply nested tree does not exhaust the call stack.
 */
#include "TItem.h"

#include "Errors.h"
#include "ItemNode.h"
#include "Progress.h"
#include "TreeWalk.h"

#include <limits>
#include <vector>

// A million items are a million heap blocks of this size: 104 bytes fill a 112-byte block.
static_assert(sizeof(TItem) <= 104);

TItem::TItem()
{
    Clear();
}

TItem::~TItem()
{
    DestroySubtrees(std::move(FChildren));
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
    DestroySubtrees(std::move(FChildren));
    FChildren.clear();
}

// The pointer stays valid when the list grows later, because growth moves the owning pointers and
// not the items.
TItem* TItem::AddChild()
{
    FChildren.push_back(std::make_unique<TItem>());
    return FChildren.back().get();
}

// Each item is stripped of its children before it goes out of scope, so the destructor it runs
// finds an empty list and nests no further. Children join doomed at the end and are taken from
// there, so the last child's subtree goes first.
void TItem::DestroySubtrees(ItemList<TItem>&& children)
{
    std::vector<std::unique_ptr<TItem>> doomed;
    for (auto& child : children)
        doomed.push_back(std::move(child));
    // Only emptied pointers are left here, so this destroys no item.
    children.clear();
    while (!doomed.empty()) {
        std::unique_ptr<TItem> item = std::move(doomed.back());
        doomed.pop_back();
        if (!item)
            continue;
        for (auto& child : item->FChildren)
            doomed.push_back(std::move(child));
        item->FChildren.clear();
    }
}

int32_t TItem::CountItems() const
{
    int32_t count = 0;
    WalkSubtree(
        *this,
        [&count](const TItem&, const TItem*) {
            if (count == std::numeric_limits<int32_t>::max())
                throw IntegerOverflow();
            ++count;
        },
        [](const TItem&, const TItem*) {});
    return count;
}

// Both walks must pick texts by the same condition, or the reserved length is wrong. Descendants
// with "ab", "" and "c" give 2 + 4 + 1 + 4 = 11 units. Only the second walk steps the progress.
std::u16string TItem::CombinedText() const
{
    static constexpr std::u16string_view kBreaks = u"\r\n\r\n";
    // Sized once: growing a text of hundreds of megabytes by doubling costs more than the walk.
    size_t length = 0;
    WalkSubtree(
        *this,
        [this, &length](const TItem& item, const TItem*) {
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
