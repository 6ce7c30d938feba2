// The reader: fills items from the DAT format, reporting the position after every record and block.
#include "model/tree/TItem.h"

#include "model/format/DatFields.h"
#include "model/format/DatFormat.h"
#include "model/format/Errors.h"
#include "model/format/TStream.h"
#include "model/format/WideStr.h"
#include "model/tree/ItemStore.h"
#include "progress/Progress.h"

#include <algorithm>
#include <vector>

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

} // namespace

// Reads a block and everything nested in it with one frame per open block instead of recursion.
// The children of the open blocks wait on one stack and join their item in a list of exactly
// their number when their block ends, or when reading stops early, so that what was read stays.
class BlockReader {
public:
    BlockReader(TStream& stream, TItem& blockItem)
        : fStream(stream)
        , fStore(blockItem.Store())
    {
    }

    // closesRecord: the block is the nested block of a full record, which ends with it.
    void ReadBlock(TItem& blockItem, bool closesRecord)
    {
        ReadBlockHeader(fStream, blockItem);
        Open(blockItem, closesRecord);
        try {
            ReadOpenBlocks();
        } catch (...) {
            while (!fFrames.empty())
                Close();
            throw;
        }
    }

    // Reads a full record up to its text or nested block; true when a nested block follows.
    bool ReadFullRecordHead(TItem& item)
    {
        ReadField(fStream, item.FAttr1);
        ReadField(fStream, item.FAttr2);
        ReadField(fStream, item.FItemType);
        ReadWideStr(fStream, fStore, item.FName);
        return CarriesBlock(kFullRecordBlock, item.FItemType);
    }

    void ReadText(TItem& item) { ReadWideStr(fStream, fStore, item.FText); }

    void ReadShortRecord(TItem& item)
    {
        ReadField(fStream, item.FItemType);
        ReadWideStr(fStream, fStore, item.FName);
        ReadText(item);
        ReportPosition(fStream);
    }

private:
    struct Frame {
        TItem* item;
        int32_t remaining;
        bool closesRecord;
        // Where the block's children begin on fPending.
        size_t firstChild;
    };

    void Open(TItem& item, bool closesRecord)
    {
        fFrames.push_back({&item, std::max(item.FCount, 0), closesRecord, fPending.size()});
    }

    // Gives the innermost open block its children read so far.
    void Close()
    {
        const Frame& frame = fFrames.back();
        const auto first = fPending.begin() + static_cast<std::ptrdiff_t>(frame.firstChild);
        ItemList& children = frame.item->FChildren;
        if (children.empty()) {
            fStore.Assign(children, {first, fPending.end()});
        } else {
            for (auto pending = first; pending != fPending.end(); ++pending)
                fStore.Append(children, *pending);
        }
        fPending.erase(first, fPending.end());
        fFrames.pop_back();
    }

    void ReadOpenBlocks()
    {
        while (!fFrames.empty()) {
            Frame& frame = fFrames.back();
            if (frame.remaining > 0 && fStream.AtEnd()) {
                // The count promises records the data does not hold.
                fStream.MarkTruncated();
                frame.remaining = 0;
            }
            if (frame.remaining == 0) {
                const bool recordEnds = frame.closesRecord;
                Close();
                ReportPosition(fStream);
                if (recordEnds)
                    ReportPosition(fStream);
                continue;
            }
            --frame.remaining;
            const bool fullRecords = HoldsFullRecords(frame.item->FBlockKind);
            TItem& child = *fStore.NewItem();
            fPending.push_back(&child);
            if (!fullRecords) {
                ReadShortRecord(child);
            } else if (ReadFullRecordHead(child)) {
                ReadBlockHeader(fStream, child);
                Open(child, true);
            } else {
                ReadText(child);
                ReportPosition(fStream);
            }
        }
    }

    TStream& fStream;
    ItemStore& fStore;
    std::vector<Frame> fFrames;
    std::vector<TItem*> fPending;
};

void TItem::LoadBlock(TStream& stream)
{
    BlockReader(stream, *this).ReadBlock(*this, false);
}

void TItem::LoadFull(TStream& stream)
{
    BlockReader reader(stream, *this);
    if (reader.ReadFullRecordHead(*this)) {
        reader.ReadBlock(*this, true);
        return;
    }
    reader.ReadText(*this);
    ReportPosition(stream);
}

void TItem::LoadShort(TStream& stream)
{
    BlockReader(stream, *this).ReadShortRecord(*this);
}
