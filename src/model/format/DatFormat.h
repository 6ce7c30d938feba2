// The rules of the DAT format that more than one part of the program needs: what a block's kind
// and a record's type make of the record, how many bytes its fields take, the packed signature
// and the largest file.
#pragma once

#include "model/tree/ItemType.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <limits>

// Kind byte of a block whose records are full records; any other kind means short records.
inline constexpr uint8_t kFullRecordBlock = 1;
// A block's kind byte and 32-bit count.
inline constexpr int64_t kBlockHeaderBytes = 5;
// A file that begins with these bytes is packed, not in this format.
inline constexpr std::array<uint8_t, 4> kPackedSignature{'Z', 'L', '0', '1'};
// Positions past this raise a range error, so no larger file can be read.
inline constexpr int64_t kMaxFileBytes = std::numeric_limits<int32_t>::max();

constexpr bool HoldsFullRecords(uint8_t blockKind)
{
    return blockKind == kFullRecordBlock;
}

// Whether a record of this type, in a block of holderKind, carries a nested block instead of a
// text: only a full record of the branch type does.
constexpr bool CarriesBlock(uint8_t holderKind, uint8_t type)
{
    return HoldsFullRecords(holderKind) && type == kBranchType;
}

// A zero-terminated UTF-16 string of this many code units.
constexpr int64_t StringBytes(size_t units)
{
    return 2 * (static_cast<int64_t>(units) + 1);
}

// Bytes from a record's start to its first child's record, or to the next record when it carries
// no block: a walk in file order adds these to find where every record begins.
constexpr int64_t RecordHeadBytes(uint8_t holderKind, uint8_t type, size_t nameUnits, size_t textUnits)
{
    if (!HoldsFullRecords(holderKind))
        return 1 + StringBytes(nameUnits) + StringBytes(textUnits);
    return 4 + 4 + 1 + StringBytes(nameUnits)
        + (CarriesBlock(holderKind, type) ? kBlockHeaderBytes : StringBytes(textUnits));
}
