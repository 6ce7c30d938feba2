// The writer: every field at the width and place it was read, one progress step per record and block.
#include "model/tree/TItem.h"

#include "model/format/DatFields.h"
#include "model/format/DatFormat.h"
#include "model/format/TStream.h"
#include "model/format/WideStr.h"
#include "progress/Progress.h"

namespace {

void WriteBlockHeader(TStream& stream, const TItem& item)
{
    WriteField(stream, item.FBlockKind);
    WriteField(stream, item.FCount);
}

// Writes a full record up to its text or nested block; true when a nested block follows.
bool WriteFullRecordHead(TStream& stream, const TItem& item)
{
    WriteField(stream, item.FAttr1);
    WriteField(stream, item.FAttr2);
    WriteField(stream, item.FItemType);
    WriteWideStr(stream, item.FName);
    return CarriesBlock(kFullRecordBlock, item.FItemType);
}

void WriteShortRecord(TStream& stream, const TItem& item)
{
    WriteField(stream, item.FItemType);
    WriteWideStr(stream, item.FName);
    WriteWideStr(stream, item.FText);
    StepProgress();
}

// Writes a block and everything nested in it with one frame per open block instead of recursion.
// closesRecord: the block is the nested block of a full record, which ends with it.
void WriteBlock(TStream& stream, const TItem& blockItem, bool closesRecord)
{
    struct Frame {
        const TItem* item;
        size_t next;
        bool closesRecord;
    };
    std::vector<Frame> frames;
    WriteBlockHeader(stream, blockItem);
    frames.push_back({&blockItem, 0, closesRecord});

    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.item->Children().size()) {
            const bool recordEnds = frame.closesRecord;
            frames.pop_back();
            StepProgress();
            if (recordEnds)
                StepProgress();
            continue;
        }
        const TItem& parent = *frame.item;
        const TItem& child = *parent.Children()[frame.next++];
        if (!HoldsFullRecords(parent.FBlockKind)) {
            WriteShortRecord(stream, child);
        } else if (WriteFullRecordHead(stream, child)) {
            WriteBlockHeader(stream, child);
            frames.push_back({&child, 0, true});
        } else {
            WriteWideStr(stream, child.FText);
            StepProgress();
        }
    }
}

} // namespace

void TItem::SaveBlock(TStream& stream) const
{
    WriteBlock(stream, *this, false);
}

void TItem::SaveFull(TStream& stream) const
{
    if (WriteFullRecordHead(stream, *this)) {
        WriteBlock(stream, *this, true);
        return;
    }
    WriteWideStr(stream, FText);
    StepProgress();
}

void TItem::SaveShort(TStream& stream) const
{
    WriteShortRecord(stream, *this);
}
