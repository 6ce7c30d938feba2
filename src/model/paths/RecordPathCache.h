// Record paths of one open tree, for many records at a time: each parent's occurrence numbers are
// counted once, so a path costs its depth instead of a scan over its siblings. Names never change
// while a tree is open; a new tree starts with a cleared cache.
#pragma once

#include "model/tree/ChildRows.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class TItem;

class RecordPathCache {
public:
    // RecordPathOf(root, rows).
    std::u16string PathOf(const TItem& root, const ChildRows& rows);
    // The display path of the record at rows: its names joined by " / ", a nameless one marked as
    // its record path marks it ("#2"), so that it names one record and never ends in a blank.
    std::u16string DisplayPathOf(const TItem& root, std::span<const uint32_t> rows);
    void Clear() { fOccurrences.clear(); }

private:
    // Each child's occurrence among its same-named siblings, by row.
    const std::vector<uint32_t>& OccurrencesBelow(const TItem& parent);

    std::unordered_map<const TItem*, std::vector<uint32_t>> fOccurrences;
};
