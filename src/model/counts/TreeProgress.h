// The counts of an open file, in all and for each branch with its children counted in, kept up
// to date as texts change.
//
// Without a reference every record counts, measured in its own text. With one, a record counts
// when its reference record has a text (the PO export's entries), measured in that text, the
// source: the work a translation takes, whatever its length; the root, no record, is never counted.
// A record is translated when its text is its own, neither empty nor the source.
//
// Memory: 24 bytes per counted record and 60 per branch; at 1,000,000 records about 24 MiB.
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

    // match is of root, or nullptr to count the texts themselves.
    TreeProgress(const TItem& root, const ReferenceMatch* match);

    bool WithReference() const { return fMatch != nullptr; }
    const WorkCounts& Total() const { return fBranches.front().counts; }
    // The root first, then every branch in pre-order.
    const std::vector<Branch>& Branches() const { return fBranches; }
    // The counts of a branch of the tree, nullptr for any other item.
    const WorkCounts* CountsOf(const TItem& branch) const;
    // Follows a change of record's text; costs a look-up and a step per branch above it.
    void Update(const TItem& record);

private:
    struct Record {
        const TItem* item;
        uint32_t parent;
        TextCounts measure;
        bool translated;
    };

    // Adds the record to its branch and every branch above it, or takes it away.
    void Count(const Record& record, int sign);
    bool IsTranslated(const TItem& item) const;
    // The entry of item in entries sorted by address, or nullptr.
    template <class Entries>
    static auto FindIn(Entries& sorted, const TItem& item) -> decltype(&sorted.front());

    const ReferenceMatch* fMatch;
    std::vector<Branch> fBranches;
    // The counted records, and the branches, in the order of their items' addresses.
    std::vector<Record> fRecords;
    struct BranchPlace {
        const TItem* item;
        uint32_t index;
    };
    std::vector<BranchPlace> fBranchPlaces;
};
