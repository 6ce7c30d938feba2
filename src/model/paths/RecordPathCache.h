// Record paths of one open tree, for many records at a time: each parent's occurrence numbers are
// counted once, so a path costs its depth instead of a scan over its siblings. Names never change
// while a tree is open; a new tree starts with a cleared cache.
#pragma once

#include "model/tree/ChildRows.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TItem;

class RecordPathCache {
public:
    // RecordPathOf(root, rows).
    std::u16string PathOf(const TItem& root, const ChildRows& rows);
    void Clear() { fOccurrences.clear(); }

private:
    // Each child's occurrence among its same-named siblings, by row.
    const std::vector<uint32_t>& OccurrencesBelow(const TItem& parent);

    std::unordered_map<const TItem*, std::vector<uint32_t>> fOccurrences;
};
