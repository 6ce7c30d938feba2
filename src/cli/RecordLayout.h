// What the byte format makes of a record, which depends on the block that holds it: a block of
// kind 1 holds full records, any other kind short ones, and only a full record of type 2
// carries a block of its own instead of a text.
#pragma once

#include "TItem.h"

#include <cstdint>

// Root block header: kind byte and count.
inline constexpr int64_t kBlockHeaderBytes = 5;

inline bool HoldsBlock(const TItem& record, const TItem& parent)
{
    return parent.FBlockKind == kFullRecordBlock && record.FItemType == kBranchType;
}

// Bytes from the record's start to its first child's record, or to the next record when it has
// no block: a walk in file order adds these to find where every record begins.
int64_t RecordHeadBytes(const TItem& record, const TItem& parent);
