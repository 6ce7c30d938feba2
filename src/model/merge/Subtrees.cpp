/*
 * Compares and copies record trees with an explicit stack of record pairs in place of recursion.
 * SameSubtree stops at the first pair that differs; CopySubtree creates each child in the target
 * before filling it.
 */
#include "model/merge/Subtrees.h"

#include "model/tree/TItem.h"

#include <utility>
#include <vector>

namespace {

// The equal child count lets SameSubtree index both lists with one counter.
bool SameFields(const TItem& a, const TItem& b)
{
    return a.FName == b.FName && a.FText == b.FText && a.FItemType == b.FItemType && a.FAttr1 == b.FAttr1
        && a.FAttr2 == b.FAttr2 && a.FBlockKind == b.FBlockKind && a.FCount == b.FCount
        && a.Children().size() == b.Children().size();
}

} // namespace

bool SameSubtree(const TItem& a, const TItem& b)
{
    std::vector<std::pair<const TItem*, const TItem*>> pending{{&a, &b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (!SameFields(*x, *y))
            return false;
        for (size_t i = 0; i < x->Children().size(); ++i)
            pending.emplace_back(x->Children()[i], y->Children()[i]);
    }
    return true;
}

void CopyFields(const TItem& from, TItem& to)
{
    to.FBlockKind = from.FBlockKind;
    to.FCount = from.FCount;
    to.FAttr1 = from.FAttr1;
    to.FAttr2 = from.FAttr2;
    to.FItemType = from.FItemType;
    to.FName = from.FName.View();
    to.FText = from.FText.View();
}

// Children are added in source order, though the stack fills the last one first. The target should
// start without children, as copies are appended to those it has.
void CopySubtree(const TItem& from, TItem& to)
{
    std::vector<std::pair<const TItem*, TItem*>> pending{{&from, &to}};
    while (!pending.empty()) {
        const auto [source, target] = pending.back();
        pending.pop_back();
        CopyFields(*source, *target);
        for (const TItem* child : source->Children())
            pending.emplace_back(child, target->AddChild());
    }
}
