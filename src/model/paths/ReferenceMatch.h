// The records of an edited tree matched with those of a reference tree (the original language, or
// a previous release) by record path: a record matches when its parent matched and the reference
// has a child of the same name and occurrence, the rule lexorium-cli's diff and the PO export
// follow. The root stands for the file: it matches the reference's root and is no record, so it
// is never marked nor counted; every item below it is a record, a branch as well as a leaf, and
// differs when its own text does, as diff counts them.
//
// A record is untranslated when its reference has a text and its own text is that text or empty:
// what a translator still has to do after a merge brought in the new original's records.
//
// Memory: 28 bytes per item of the edited tree (an entry in pre-order and its place in a lookup by
// address), about 27 MiB at 1,000,000 records, and 4 more per marked or untranslated record;
// nothing per item of the reference.
//
// Lifetime: both trees outlive the match and keep their shape; texts may change (Recheck).
#pragma once

#include "model/tree/ChildRows.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class ReferenceState : uint8_t {
    Same,
    Differs,
    // The reference has no record of this path.
    Missing,
};

class ReferenceMatch {
public:
    // The step of a walk to a marked record: the record, and whether the walk passed an end.
    struct Step {
        const TItem* record = nullptr;
        bool wrapped = false;
    };

    ReferenceMatch(const TItem& edited, const TItem& reference);

    // The reference's record of item's path, or nullptr when it has none; the reference's root
    // for the edited root.
    const TItem* ReferenceOf(const TItem& item) const;
    // The reference's record of the edited tree's item at place in pre-order, the root's being 0:
    // a walk over the whole tree looks up nothing.
    const TItem* ReferenceInPreOrder(size_t place) const { return fEntries[place].reference; }
    // Same for the root and for an item not of the edited tree.
    ReferenceState StateOf(const TItem& item) const;
    // False for the root and for an item not of the edited tree.
    bool IsUntranslated(const TItem& item) const;
    // Compares item's text with its reference again after it changed; true when its state or
    // whether it is translated changed. Costs a look-up, and a move of the later marks when the
    // record gains or loses a mark.
    bool Recheck(const TItem& item);

    size_t DifferingCount() const { return fDiffering; }
    size_t MissingCount() const { return fMissing; }
    size_t OnlyInReferenceCount() const { return fOnlyInReference; }
    // Calls each(record, reference) for every translated record (its text and its reference's
    // both not empty, and different), in pre-order; only the differing records are looked at.
    template <class Each>
    void ForEachTranslated(Each&& each) const
    {
        for (const uint32_t index : fMarked) {
            const Entry& entry = fEntries[index];
            if (entry.state == ReferenceState::Differs && !entry.untranslated && !entry.reference->FText.empty())
                each(*entry.item, *entry.reference);
        }
    }

    // The same from the record at pre-order place from on (the root's being 0), looking at no more
    // than count differing records: a walk that may stop and go on, as places stay while texts
    // change. Returns the place to go on from, nothing once past the last.
    template <class Each>
    std::optional<size_t> ForEachTranslatedFrom(size_t from, size_t count, Each&& each) const
    {
        auto at = std::lower_bound(fMarked.begin(), fMarked.end(), from);
        for (; at != fMarked.end() && count > 0; ++at, --count) {
            const Entry& entry = fEntries[*at];
            if (entry.state == ReferenceState::Differs && !entry.untranslated && !entry.reference->FText.empty())
                each(*entry.item, *entry.reference);
        }
        return at == fMarked.end() ? std::nullopt : std::optional<size_t>(*at);
    }

    // The untranslated records of the edited tree and the records only the reference has: all
    // that still waits for a translation.
    size_t UntranslatedCount() const { return fUntranslated.size() + fOnlyInReference; }

    // The nearest differing or missing record after `from` (before it, backwards) in pre-order,
    // going on from the other end; from the start (the end) when from is nullptr. from itself
    // comes only last, after a whole round. No record when none is marked.
    Step NextMarked(const TItem* from, bool forward) const;
    // The same walk over the untranslated records.
    Step NextUntranslated(const TItem* from, bool forward) const;
    // The rows from the edited root down to item, as the tree view counts them.
    ChildRows RowsOf(const TItem& item) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Entry {
        const TItem* item;
        const TItem* reference;
        uint32_t parent;
        ReferenceState state;
        bool untranslated;
    };

    void Match(const TItem& edited, const TItem& reference);
    // The reference's child for each child of edited; counts the reference's records left over.
    std::vector<const TItem*> MatchChildren(const TItem& edited, const TItem& reference);
    void Add(const TItem& item, const TItem* reference, uint32_t parent);
    // The index of item's entry, or kNone for an item not of the edited tree.
    uint32_t Find(const TItem& item) const;
    void Count(ReferenceState state, int change);
    Step NextIn(const std::vector<uint32_t>& entries, const TItem* from, bool forward) const;

    // Every item of the edited tree in pre-order, the root first.
    std::vector<Entry> fEntries;
    // Indices into fEntries in the order of their items' addresses.
    std::vector<uint32_t> fByAddress;
    // Indices into fEntries of the differing and missing records, ascending: in pre-order.
    std::vector<uint32_t> fMarked;
    // Indices into fEntries of the untranslated records, ascending.
    std::vector<uint32_t> fUntranslated;
    size_t fDiffering = 0;
    size_t fMissing = 0;
    size_t fOnlyInReference = 0;
};
