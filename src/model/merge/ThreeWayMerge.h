// A three-way merge of DAT trees by record path: what OURS and THEIRS each changed from BASE, in
// one tree. Per record and per field, a side that kept BASE's value takes the other side's; equal
// changes agree; different changes conflict and OURS's value stays. Records one side added come
// in; records one side removed and the other left alone go; one side's removal against the other's
// change conflicts, and the changed record stays. Siblings keep OURS's order, and a record only
// THEIRS has follows its preceding sibling as THEIRS has it.
//
// OURS's tree becomes the result, so that what THEIRS did not change costs neither memory nor a
// copy: the merge of files of a million records changes only the records that differ.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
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
    // One side made the block's records short, the other gave them what only full records hold
    // (attributes, records below): the block stays one of full records, so that nothing is lost.
    ShortRecords,
};

// One version's value of the field a conflict is about: a text, or a number for the type, the
// attributes and the block kind (also of short records); nothing where that version has no such
// record.
using ConflictValue = std::optional<std::variant<std::u16string, int64_t>>;

struct MergeConflict {
    // The record path as lexorium-cli prints it; empty for the root block.
    std::u16string path;
    ConflictKind kind;
    ConflictValue base;
    ConflictValue ours;
    ConflictValue theirs;
};

// Merges into ours, which becomes the merged tree; returns the conflicts in the merged tree's file
// order. markers: a text that conflicts becomes both texts between conflict markers, so that a
// find for "<<<<<<<" shows every one; otherwise OURS's text stays.
std::vector<MergeConflict> MergeInto(TItem& ours, const TItem& base, const TItem& theirs, bool markers);

// The text that stands for a conflict between two texts: each between marker lines, CR LF breaks.
std::u16string ConflictMarkerText(std::u16string_view ours, std::u16string_view theirs);
