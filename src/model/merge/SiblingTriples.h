// The records of one block in three versions of a file, matched by path step: the name and its
// occurrence among siblings of that name, as record paths count them.
#pragma once

#include <cstdint>
#include <vector>

class TItem;

struct SiblingTriple {
    // nullptr where that version has no record of this step.
    const TItem* base = nullptr;
    TItem* ours = nullptr;
    const TItem* theirs = nullptr;
    // 0 while not counted: where every version has the same names in the same order, the order of
    // the triples gives it, and only a path that needs it counts it (CountOccurrences).
    uint32_t occurrence = 0;
};

// The children of ours and theirs (and base, which may be missing) in the order a merge writes
// them: ours's order, each record only theirs has placed after its preceding sibling as theirs
// has it. Records only base has are left out: both sides removed them.
std::vector<SiblingTriple> MatchSiblings(const TItem* base, TItem& ours, const TItem& theirs);

// Fills in the occurrences MatchSiblings left uncounted.
void CountOccurrences(std::vector<SiblingTriple>& triples);
