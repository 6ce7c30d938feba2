#include "model/counts/TreeProgress.h"

#include "model/memory/PairUnits.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/ItemType.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <functional>

TreeProgress::TreeProgress(const TItem& root, const ReferenceMatch* match)
    : fMatch(match)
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
        ++place;
        uint32_t branch = parent;
        if (item.FItemType == kBranchType) {
            branch = uint32_t(fBranches.size());
            fBranches.push_back({&item, parent, {}});
        }
        const TItem* reference = match ? match->ReferenceInPreOrder(place) : nullptr;
        if (!match || (reference && !reference->FText.empty())) {
            const std::u16string_view measured = match ? reference->FText.View() : item.FText.View();
            const bool translated = match && IsTranslation(item.FText.View(), measured);
            fRecords.push_back({&item, branch, CountText(measured), translated});
        }
        // A branch's own text is counted in the branch itself, as a PO entry of its path is.
        frames.push_back({&item, branch, 0});
    }
    // Summed bottom-up: each branch comes after the one above it.
    for (const Record& record : fRecords) {
        fBranches[record.parent].counts.all.Add(record.measure, 1);
        if (record.translated)
            fBranches[record.parent].counts.translated.Add(record.measure, 1);
    }
    for (size_t index = fBranches.size() - 1; index > 0; --index) {
        fBranches[fBranches[index].parent].counts += fBranches[index].counts;
    }
    const auto byAddress = [](const auto& a, const auto& b) { return std::less<const TItem*>()(a.item, b.item); };
    std::sort(fRecords.begin(), fRecords.end(), byAddress);
    fBranchPlaces.reserve(fBranches.size());
    for (uint32_t index = 0; index < fBranches.size(); ++index)
        fBranchPlaces.push_back({fBranches[index].item, index});
    std::sort(fBranchPlaces.begin(), fBranchPlaces.end(), byAddress);
}

template <class Entries>
auto TreeProgress::FindIn(Entries& sorted, const TItem& item) -> decltype(&sorted.front())
{
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), &item, [](const auto& entry, const TItem* wanted) {
        return std::less<const TItem*>()(entry.item, wanted);
    });
    return found != sorted.end() && found->item == &item ? &*found : nullptr;
}

const WorkCounts* TreeProgress::CountsOf(const TItem& branch) const
{
    const BranchPlace* place = FindIn(fBranchPlaces, branch);
    return place ? &fBranches[place->index].counts : nullptr;
}

void TreeProgress::Update(const TItem& item)
{
    Record* record = FindIn(fRecords, item);
    if (!record)
        return;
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

void TreeProgress::Count(const Record& record, int sign)
{
    for (uint32_t index = record.parent; index != kNone; index = fBranches[index].parent) {
        WorkCounts& counts = fBranches[index].counts;
        counts.all.Add(record.measure, sign);
        if (record.translated)
            counts.translated.Add(record.measure, sign);
    }
}
