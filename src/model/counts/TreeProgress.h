// The counts of an open file, in all and for each branch with its children counted in, kept up
// to date as texts change.
//
// Without a reference every record counts, measured in its own text. With one, a record counts
// when its reference record has a text (the PO export's entries), measured in that text, the
// source: the work a translation takes, whatever its length; the root, no record, is never counted.
// A record is translated when its text is its own, neither empty nor the source.
//
// Memory: 64 bytes per branch, and while following edits 24 per counted record and 16 more per
// branch; at 1,000,000 records about 7 MiB read once, 33 MiB followed.
//
// Lifetime: the trees and the match outlive the counts and keep their shape; texts may change.
#pragma once

#include "model/counts/WorkCounts.h"

#include <cstdint>
#include <vector>

class ReferenceMatch;
class TItem;

class TreeProgress {
public:
    struct Branch {
        const TItem* item;
        // Index in Branches() of the branch above, or kNone for the root.
        uint32_t parent;
        WorkCounts counts;
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    // What the counts are for: read once in the tree's order, or looked up by item and followed
    // through edits, which takes sorting the records by address (some 60 ms at 1,000,000 records).
    enum class Use { ReadInOrder, FollowEdits };

    // match is of root, or nullptr to count the texts themselves.
    TreeProgress(const TItem& root, const ReferenceMatch* match, Use use);

    bool WithReference() const { return fMatch != nullptr; }
    const WorkCounts& Total() const { return fBranches.front().counts; }
    // The root first, then every branch in pre-order.
    const std::vector<Branch>& Branches() const { return fBranches; }
    // The counts of a branch of the tree, nullptr for any other item. Only for FollowEdits.
    const WorkCounts* CountsOf(const TItem& branch) const;
    // Follows a change of record's text; costs a look-up and a step per branch above it. Only for
    // FollowEdits.
    void Update(const TItem& record);

private:
    struct Record {
        const TItem* item;
        uint32_t parent;
        TextCounts measure;
        bool translated;
    };

    // Adds the record to its own branch alone.
    void AddToBranch(const Record& record);
    // Adds the record to its branch and every branch above it, or takes it away.
    void Count(const Record& record, int sign);
    bool IsTranslated(const TItem& item) const;
    template <class Entries>
    static void SortByAddress(Entries& entries);
    // The entry of item in entries sorted by address, or nullptr.
    template <class Entries>
    static auto FindIn(Entries& sorted, const TItem& item) -> decltype(&sorted.front());

    const ReferenceMatch* fMatch;
    Use fUse;
    std::vector<Branch> fBranches;
    // The counted records, and the branches, in the order of their items' addresses.
    std::vector<Record> fRecords;
    struct BranchPlace {
        const TItem* item;
        uint32_t index;
    };
    std::vector<BranchPlace> fBranchPlaces;
};
