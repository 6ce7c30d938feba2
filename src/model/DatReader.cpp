// The reader: fills items from the DAT format, reporting the position after every record and block.
#include "TItem.h"

#include "DatFields.h"
#include "DatFormat.h"
#include "Errors.h"
#include "Progress.h"
#include "TStream.h"
#include "WideStr.h"

#include <algorithm>

namespace {

void ReportPosition(const TStream& stream)
{
    const int64_t position = stream.Position();
    if (position > kMaxFileBytes)
        throw RangeError();
    SetProgress(static_cast<int32_t>(position));
}

void ReadBlockHeader(TStream& stream, TItem& item)
{
    ReadField(stream, item.FBlockKind);
    ReadField(stream, item.FCount);
}

// Reads a full record up to its text or nested block; true when a nested block follows.
bool ReadFullRecordHead(TStream& stream, TItem& item)
{
    ReadField(stream, item.FAttr1);
    ReadField(stream, item.FAttr2);
    ReadField(stream, item.FItemType);
    item.FName = ReadWideStr(stream);
    return CarriesBlock(kFullRecordBlock, item.FItemType);
}

void ReadShortRecord(TStream& stream, TItem& item)
{
    ReadField(stream, item.FItemType);
    item.FName = ReadWideStr(stream);
    item.FText = ReadWideStr(stream);
    ReportPosition(stream);
}

// Reads a block and everything nested in it with one frame per open block instead of recursion.
// closesRecord: the block is the nested block of a full record, which ends with it.
void ReadBlock(TStream& stream, TItem& blockItem, bool closesRecord)
{
    struct Frame {
        TItem* item;
        int32_t remaining;
        bool closesRecord;
    };
    std::vector<Frame> frames;
    ReadBlockHeader(stream, blockItem);
    frames.push_back({&blockItem, std::max(blockItem.FCount, 0), closesRecord});

    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.remaining > 0 && stream.AtEnd()) {
            // The count promises records the data does not hold.
            stream.MarkTruncated();
            frame.remaining = 0;
        }
        if (frame.remaining == 0) {
            const bool recordEnds = frame.closesRecord;
            frames.pop_back();
            ReportPosition(stream);
            if (recordEnds)
                ReportPosition(stream);
            continue;
        }
        --frame.remaining;
        TItem& parent = *frame.item;
        TItem& child = *parent.AddChild();
        if (!HoldsFullRecords(parent.FBlockKind)) {
            ReadShortRecord(stream, child);
        } else if (ReadFullRecordHead(stream, child)) {
            ReadBlockHeader(stream, child);
            frames.push_back({&child, std::max(child.FCount, 0), true});
        } else {
            child.FText = ReadWideStr(stream);
            ReportPosition(stream);
        }
    }
}

} // namespace

void TItem::LoadBlock(TStream& stream)
{
    ReadBlock(stream, *this, false);
}

void TItem::LoadFull(TStream& stream)
{
    if (ReadFullRecordHead(stream, *this)) {
        ReadBlock(stream, *this, true);
        return;
    }
    FText = ReadWideStr(stream);
    ReportPosition(stream);
}

void TItem::LoadShort(TStream& stream)
{
    ReadShortRecord(stream, *this);
}
