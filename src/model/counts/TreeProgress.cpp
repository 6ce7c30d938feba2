/*
 * Measures texts in one pre-order walk, adding each to its own branch, then sums the branches
 * bottom-up so that each holds its whole subtree. When edits are to be followed, the records are
 * kept and sorted by item address. Update then finds a record by binary search, takes its old
 * share off the branches above it, judges or measures it anew and adds it back.
 */
#include "model/counts/TreeProgress.h"

#include "model/memory/PairUnits.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/ItemType.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <cassert>
#include <functional>

TreeProgress::TreeProgress(const TItem& root, const ReferenceMatch* match, Use use)
    : fMatch(match)
    , fUse(use)
{
    fBranches.push_back({&root, kNone, {}});
    struct Frame {
        const TItem* item;
        uint32_t branch;
        size_t next;
    };
    std::vector<Frame> frames{{&root, 0, 0}};
    // The match knows each record by its place in pre-order: the walk looks nothing up.
    size_t place = 0;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.item->Children().size()) {
            frames.pop_back();
            continue;
        }
        const TItem& item = *frame.item->Children()[frame.next++];
        const uint32_t parent = frame.branch;
        // Raised for every item, counted or not, or later lookups would shift: the root is place
        // 0, its first child 1.
        ++place;
        uint32_t branch = parent;
        if (item.FItemType == kBranchType) {
            branch = uint32_t(fBranches.size());
            fBranches.push_back({&item, parent, {}});
        }
        const TItem* reference = match ? match->ReferenceInPreOrder(place) : nullptr;
        if (!match || (reference && !reference->FText.empty())) {
            const std::u16string_view measured = match ? reference->FText.View() : item.FText.View();
            // With a match the source is measured, so a two-word translation of a five-word source
            // counts as five words.
            const Record record{&item, branch, CountText(measured), match && IsTranslation(item.FText.View(), measured)};
            AddToBranch(record);
            // Read once, the records need not be kept.
            if (use == Use::FollowEdits)
                fRecords.push_back(record);
        }
        // A branch's own text is counted in the branch itself, as a PO entry of its path is.
        frames.push_back({&item, branch, 0});
    }
    // Summed bottom-up: each branch comes after the one above it.
    for (size_t index = fBranches.size() - 1; index > 0; --index)
        fBranches[fBranches[index].parent].counts += fBranches[index].counts;
    if (use == Use::ReadInOrder)
        return;
    // fBranches must stay in pre-order, since parent holds indexes into it; a separate list is
    // sorted instead.
    fBranchPlaces.reserve(fBranches.size());
    for (uint32_t index = 0; index < fBranches.size(); ++index)
        fBranchPlaces.push_back({fBranches[index].item, index});
    SortByAddress(fRecords);
    SortByAddress(fBranchPlaces);
}

template <class Entries>
void TreeProgress::SortByAddress(Entries& entries)
{
    // std::less orders pointers into unrelated allocations too, which the built-in < does not
    // promise.
    const auto byAddress = [](const auto& a, const auto& b) { return std::less<const TItem*>()(a.item, b.item); };
    // A tree read from a file has its items in pre-order in memory: nothing to sort.
    if (!std::is_sorted(entries.begin(), entries.end(), byAddress))
        std::sort(entries.begin(), entries.end(), byAddress);
}

template <class Entries>
auto TreeProgress::FindIn(Entries& sorted, const TItem& item) -> decltype(&sorted.front())
{
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), &item, [](const auto& entry, const TItem* wanted) {
        return std::less<const TItem*>()(entry.item, wanted);
    });
    // The search stops at the first address not below the wanted one, which may be another item's.
    return found != sorted.end() && found->item == &item ? &*found : nullptr;
}

const WorkCounts* TreeProgress::CountsOf(const TItem& branch) const
{
    assert(fUse == Use::FollowEdits);
    const BranchPlace* place = FindIn(fBranchPlaces, branch);
    return place ? &fBranches[place->index].counts : nullptr;
}

void TreeProgress::Update(const TItem& item)
{
    assert(fUse == Use::FollowEdits);
    Record* record = FindIn(fRecords, item);
    // An item left out by the constructor, such as one whose reference has no text, stays
    // uncounted.
    if (!record)
        return;
    // Must come before the record changes: going from 3 words to 5, each branch above loses 3 here
    // and gains 5 below.
    Count(*record, -1);
    if (fMatch)
        record->translated = IsTranslated(item);
    else
        record->measure = CountText(item.FText.View());
    Count(*record, 1);
}

bool TreeProgress::IsTranslated(const TItem& item) const
{
    const TItem* reference = fMatch->ReferenceOf(item);
    return reference && IsTranslation(item.FText.View(), reference->FText.View());
}

void TreeProgress::AddToBranch(const Record& record)
{
    // The constructor's bottom-up pass carries this upwards; adding to the branches above here
    // would count the record twice.
    WorkCounts& counts = fBranches[record.parent].counts;
    counts.all.Add(record.measure, 1);
    if (record.translated)
        counts.translated.Add(record.measure, 1);
}

void TreeProgress::Count(const Record& record, int sign)
{
    for (uint32_t index = record.parent; index != kNone; index = fBranches[index].parent) {
        WorkCounts& counts = fBranches[index].counts;
        counts.all.Add(record.measure, sign);
        if (record.translated)
            counts.translated.Add(record.measure, sign);
    }
}
