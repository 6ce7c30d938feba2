// A three-way merge of DAT trees by record path: what OURS and THEIRS each changed from BASE, in
// one tree. Per record and per field, a side that kept BASE's value takes the other side's; equal
// changes agree; different changes conflict and OURS's value stays. Records one side added come
// in; records one side removed and the other left alone go; one side's removal against the other's
// change conflicts, and the changed record stays. Siblings keep OURS's order, and a record only
// THEIRS has follows its preceding sibling as THEIRS has it.
//
// Lifetime: the conflicts point into the three input trees, which must outlive them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TItem;

enum class ConflictKind : uint8_t {
    Text,
    Type,
    Attribute1,
    Attribute2,
    BlockKind,
    // Both sides added a record of this path, with different fields; OURS's stay.
    AddedDifferently,
    // OURS removed the record, THEIRS changed it (itself or below it); THEIRS's record stays.
    RemovedInOurs,
    // OURS changed the record, THEIRS removed it; OURS's record stays.
    RemovedInTheirs,
};

struct MergeConflict {
    // The record path as lexorium-cli prints it; empty for the root block.
    std::u16string path;
    ConflictKind kind;
    // The record in each version, nullptr where that version has none.
    const TItem* base;
    const TItem* ours;
    const TItem* theirs;
};

struct MergeResult {
    std::unique_ptr<TItem> root;
    // In file order of the merged tree.
    std::vector<MergeConflict> conflicts;
};

// markers: a text that conflicts becomes both texts between conflict markers, so that a find for
// "<<<<<<<" shows every one; otherwise OURS's text stays.
MergeResult MergeTrees(const TItem& base, const TItem& ours, const TItem& theirs, bool markers);

// The text that stands for a conflict between two texts: each between marker lines, CR LF breaks.
std::u16string ConflictMarkerText(std::u16string_view ours, std::u16string_view theirs);
