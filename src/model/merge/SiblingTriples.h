// The records of one block in three versions of a file, matched by path step: the name and its
// occurrence among siblings of that name, as record paths count them.
#pragma once

#include <cstdint>
#include <vector>

class TItem;

struct SiblingTriple {
    // nullptr where that version has no record of this step.
    const TItem* base = nullptr;
    const TItem* ours = nullptr;
    const TItem* theirs = nullptr;
    uint32_t occurrence = 1;
};

// The children of ours and theirs (and base, which may be missing) in the order a merge writes
// them: ours's order, each record only theirs has placed after its preceding sibling as theirs
// has it. Records only base has are left out: both sides removed them.
std::vector<SiblingTriple> MatchSiblings(const TItem* base, const TItem& ours, const TItem& theirs);
