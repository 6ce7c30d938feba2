/*
 * Pairs each item of an edited tree with its counterpart in a reference tree and keeps track of
 * which records differ, are missing or are untranslated. The constructor walks the edited tree
 * once and appends an entry per item in pre-order, then sorts the entry indices by item address;
 * Find searches that order for every query that starts from an item. The lists of marked and
 * untranslated records hold ascending entry indices, so walking them follows pre-order. After a
 * text changes, Recheck brings the entry, the counters and both lists back into agreement.
 */
#include "model/paths/ReferenceMatch.h"

#include "model/tree/TItem.h"
#include "model/tree/ViewOrderStepper.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>

namespace {

ReferenceState Compare(const TItem& item, const TItem* reference)
{
    if (!reference)
        return ReferenceState::Missing;
    return item.FText == reference->FText ? ReferenceState::Same : ReferenceState::Differs;
}

bool Marked(ReferenceState state)
{
    return state != ReferenceState::Same;
}

bool Untranslated(const TItem& item, const TItem* reference)
{
    // Independent of the state. With the reference "Yes", an empty text is Differs and
    // untranslated, "Yes" is Same and untranslated, and "Ja" is Differs and translated. A record
    // without a reference, or whose reference is empty, is never untranslated.
    return reference && !reference->FText.empty() && (item.FText.empty() || item.FText == reference->FText);
}

// Puts entry into or out of the ascending list.
void Place(std::vector<uint32_t>& entries, uint32_t entry, bool in)
{
    // Call it only when membership really changes: the entry is not checked for, so a second
    // insert would duplicate it and a needless erase would remove a neighbour. Putting 7 into 2,
    // 5, 9 gives 2, 5, 7, 9.
    const auto at = std::lower_bound(entries.begin(), entries.end(), entry);
    if (in)
        entries.insert(at, entry);
    else
        entries.erase(at);
}

bool SameNames(const ItemList& a, const ItemList& b)
{
    // The sizes are compared first because std::equal takes b's length from a's.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](const TItem* x, const TItem* y) { return x->FName == y->FName; });
}

// The children's indices ordered by name, equal names in file order: the k-th of a run of equal
// names is the k-th occurrence of that name.
std::vector<uint32_t> ByName(const ItemList& children)
{
    std::vector<uint32_t> order(children.size());
    std::iota(order.begin(), order.end(), 0u);
    // The sort has to be stable: it starts from file order, and that order among equal names is
    // what makes the k-th one the k-th occurrence.
    std::stable_sort(order.begin(), order.end(), [&children](uint32_t a, uint32_t b) {
        return children[a]->FName.View() < children[b]->FName.View();
    });
    return order;
}

} // namespace

ReferenceMatch::ReferenceMatch(const TItem& edited, const TItem& reference)
{
    Match(edited, reference);
    // Needs the finished fEntries, as it holds one index for each. std::less gives a total order
    // even for pointers to unrelated objects, which a plain < does not promise.
    fByAddress.resize(fEntries.size());
    std::iota(fByAddress.begin(), fByAddress.end(), 0u);
    std::sort(fByAddress.begin(), fByAddress.end(), [this](uint32_t a, uint32_t b) {
        return std::less<const TItem*>()(fEntries[a].item, fEntries[b].item);
    });
}

void ReferenceMatch::Match(const TItem& edited, const TItem& reference)
{
    // A frame per branch on the way down, with its children's counterparts; depth costs heap.
    struct Frame {
        uint32_t entry;
        std::vector<const TItem*> counterparts;
        size_t next = 0;
    };
    // Pushed here and not through Add, so the root enters no list and no counter. Its parent kNone
    // is how Recheck and RowsOf recognise it.
    fEntries.push_back({&edited, &reference, kNone, ReferenceState::Same, false});
    std::vector<Frame> frames;
    frames.push_back({0, MatchChildren(edited, reference)});
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const ItemList& children = fEntries[frame.entry].item->Children();
        if (frame.next == children.size()) {
            frames.pop_back();
            continue;
        }
        const TItem& child = *children[frame.next];
        // A branch the reference lacks has no counterparts: each of its records is missing too.
        const TItem* counterpart = frame.next < frame.counterparts.size() ? frame.counterparts[frame.next]
                                                                          : nullptr;
        // Advanced before the push below, which may move the frames and leave the reference frame
        // dangling.
        ++frame.next;
        // The index the child is about to get from Add; its own children will name it as their
        // parent.
        const auto entry = uint32_t(fEntries.size());
        Add(child, counterpart, frame.entry);
        if (child.Children().empty())
            continue;
        frames.push_back({entry, counterpart ? MatchChildren(child, *counterpart)
                                             : std::vector<const TItem*>()});
    }
}

std::vector<const TItem*> ReferenceMatch::MatchChildren(const TItem& edited, const TItem& reference)
{
    const ItemList& ours = edited.Children();
    const ItemList& theirs = reference.Children();
    // The usual case, a file and its translation: the same names in the same order.
    if (SameNames(ours, theirs))
        return std::vector<const TItem*>(theirs.begin(), theirs.end());

    // Our records that find no partner keep nullptr, which Compare turns into Missing.
    std::vector<const TItem*> counterparts(ours.size(), nullptr);
    const std::vector<uint32_t> ourOrder = ByName(ours);
    const std::vector<uint32_t> theirOrder = ByName(theirs);
    const auto leftOver = [this](const TItem& record) { fOnlyInReference += size_t(record.CountItems()); };
    size_t i = 0;
    size_t j = 0;
    // Merges the two name orders, pairing equal names one to one. With ours A, A, C and theirs A,
    // B, C, the first A pairs, the second A is below B and stays without a partner, B is left
    // over, and C pairs.
    while (i < ourOrder.size() && j < theirOrder.size()) {
        const std::u16string_view ourName = ours[ourOrder[i]]->FName;
        const std::u16string_view theirName = theirs[theirOrder[j]]->FName;
        if (ourName < theirName) {
            ++i;
        } else if (theirName < ourName) {
            leftOver(*theirs[theirOrder[j++]]);
        } else {
            counterparts[ourOrder[i++]] = theirs[theirOrder[j++]];
        }
    }
    // Only their side needs finishing: whatever remains of ours already holds nullptr.
    for (; j < theirOrder.size(); ++j)
        leftOver(*theirs[theirOrder[j]]);
    return counterparts;
}

void ReferenceMatch::Add(const TItem& item, const TItem* reference, uint32_t parent)
{
    const ReferenceState state = Compare(item, reference);
    const bool untranslated = Untranslated(item, reference);
    // Both lists take the size before the entry is appended, which is the index it will have. As
    // that size only grows, the lists come out ascending without a sort.
    if (Marked(state))
        fMarked.push_back(uint32_t(fEntries.size()));
    if (untranslated)
        fUntranslated.push_back(uint32_t(fEntries.size()));
    fEntries.push_back({&item, reference, parent, state, untranslated});
    Count(state, +1);
}

void ReferenceMatch::Count(ReferenceState state, int change)
{
    // A change of -1 becomes the largest size_t, and adding that wraps around to one less. Same
    // has no counter.
    if (state == ReferenceState::Differs)
        fDiffering += size_t(change);
    else if (state == ReferenceState::Missing)
        fMissing += size_t(change);
}

uint32_t ReferenceMatch::Find(const TItem& item) const
{
    // Must compare with the same std::less that sorted fByAddress, or the binary search would miss
    // items.
    const auto found = std::lower_bound(fByAddress.begin(), fByAddress.end(), &item,
                                        [this](uint32_t entry, const TItem* wanted) {
                                            return std::less<const TItem*>()(fEntries[entry].item, wanted);
                                        });
    // lower_bound gives the first address not below the wanted one, which may belong to another
    // item, so the address is compared once more.
    return found == fByAddress.end() || fEntries[*found].item != &item ? kNone : *found;
}

const TItem* ReferenceMatch::ReferenceOf(const TItem& item) const
{
    const uint32_t entry = Find(item);
    return entry == kNone ? nullptr : fEntries[entry].reference;
}

ReferenceState ReferenceMatch::StateOf(const TItem& item) const
{
    const uint32_t entry = Find(item);
    return entry == kNone ? ReferenceState::Same : fEntries[entry].state;
}

bool ReferenceMatch::IsUntranslated(const TItem& item) const
{
    const uint32_t entry = Find(item);
    return entry != kNone && fEntries[entry].untranslated;
}

bool ReferenceMatch::Recheck(const TItem& item)
{
    const uint32_t found = Find(item);
    // The root is no record: its text is never compared.
    if (found == kNone || fEntries[found].parent == kNone)
        return false;
    Entry& entry = fEntries[found];
    const ReferenceState state = Compare(item, entry.reference);
    const bool untranslated = Untranslated(item, entry.reference);
    if (state == entry.state && untranslated == entry.untranslated)
        return false;
    // State and translation are settled apart, since one can change without the other. When an
    // empty text becomes "Yes" and the reference is "Yes", Differs turns into Same and the record
    // leaves fMarked, yet it stays in fUntranslated.
    if (state != entry.state) {
        Count(entry.state, -1);
        Count(state, +1);
        // A record the reference lacks stays missing: only Same and Differs trade places.
        Place(fMarked, found, Marked(state));
        entry.state = state;
    }
    if (untranslated != entry.untranslated) {
        Place(fUntranslated, found, untranslated);
        entry.untranslated = untranslated;
    }
    return true;
}

ReferenceMatch::Step ReferenceMatch::NextMarked(const TItem* from, bool forward) const
{
    return NextIn(fMarked, from, forward);
}

ReferenceMatch::Step ReferenceMatch::NextUntranslated(const TItem* from, bool forward) const
{
    return NextIn(fUntranslated, from, forward);
}

ReferenceMatch::Step ReferenceMatch::NextIn(const std::vector<uint32_t>& entries, const TItem* from,
                                            bool forward) const
{
    // An item without an entry gives kNone just as nullptr does, so the walk then begins with no
    // starting place.
    const uint32_t start = from ? Find(*from) : kNone;
    const auto step = StepInViewOrder(entries, start != kNone ? &start : nullptr, forward);
    if (!step)
        return {};
    return {fEntries[*step->at].item, step->wrapped};
}

ChildRows ReferenceMatch::RowsOf(const TItem& item) const
{
    ChildRows rows;
    // Climbs by the parent indices and stops at the root, so the root itself, like an item not in
    // the edited tree, gives empty rows.
    for (uint32_t entry = Find(item); entry != kNone && fEntries[entry].parent != kNone;
         entry = fEntries[entry].parent) {
        const ItemList& siblings = fEntries[fEntries[entry].parent].item->Children();
        const TItem* record = fEntries[entry].item;
        // An entry does not store its row, so it is searched among the siblings, on each level of
        // the climb.
        rows.push_back(uint32_t(std::find(siblings.begin(), siblings.end(), record) - siblings.begin()));
    }
    // The rows were gathered from the record upwards, but a reader of ChildRows starts at the
    // root.
    std::reverse(rows.begin(), rows.end());
    return rows;
}
