// The writer: every field at the width and place it was read, one progress step per record and block.
#include "model/tree/TItem.h"

#include "model/format/DatFields.h"
#include "model/format/DatFormat.h"
#include "model/format/DatWriter.h"
#include "model/format/StretchWriter.h"
#include "model/format/TStream.h"
#include "model/format/WideStr.h"
#include "model/tree/FileBuffer.h"
#include "progress/Progress.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace {

// Writes every field as it is.
class FieldWriter {
public:
    explicit FieldWriter(TStream& stream) : fStream(stream) {}
    void Bytes(const uint8_t* bytes, size_t count) { fStream.Write(bytes, count); }
    void Text(const WideText& text) { WriteWideStr(fStream, text); }

private:
    TStream& fStream;
};

template <class Out, class T>
void PutField(Out& out, T field)
{
    const std::array<uint8_t, sizeof(T)> bytes = LittleEndianBytes(field);
    out.Bytes(bytes.data(), bytes.size());
}

template <class Out>
void WriteBlockHeader(Out& out, const TItem& item)
{
    PutField(out, item.FBlockKind);
    PutField(out, item.FCount);
}

// Writes a full record up to its text or nested block; true when a nested block follows.
template <class Out>
bool WriteFullRecordHead(Out& out, const TItem& item)
{
    // One piece, so that the stretch writer compares it with the file's bytes at once.
    std::array<uint8_t, 9> head;
    const auto attr1 = LittleEndianBytes(item.FAttr1);
    const auto attr2 = LittleEndianBytes(item.FAttr2);
    std::copy(attr1.begin(), attr1.end(), head.begin());
    std::copy(attr2.begin(), attr2.end(), head.begin() + 4);
    head[8] = item.FItemType;
    out.Bytes(head.data(), head.size());
    out.Text(item.FName);
    return CarriesBlock(kFullRecordBlock, item.FItemType);
}

template <class Out>
void WriteShortRecord(Out& out, const TItem& item)
{
    PutField(out, item.FItemType);
    out.Text(item.FName);
    out.Text(item.FText);
    StepProgress();
}

// Writes a block and everything nested in it with one frame per open block instead of recursion.
// closesRecord: the block is the nested block of a full record, which ends with it.
template <class Out>
void WriteBlock(Out& out, const TItem& blockItem, bool closesRecord)
{
    struct Frame {
        const TItem* item;
        size_t next;
        bool closesRecord;
    };
    std::vector<Frame> frames;
    WriteBlockHeader(out, blockItem);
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
            WriteShortRecord(out, child);
        } else if (WriteFullRecordHead(out, child)) {
            WriteBlockHeader(out, child);
            frames.push_back({&child, 0, true});
        } else {
            out.Text(child.FText);
            StepProgress();
        }
    }
}

} // namespace

void TItem::SaveBlock(TStream& stream) const
{
    FieldWriter out(stream);
    WriteBlock(out, *this, false);
}

void TItem::SaveFull(TStream& stream) const
{
    FieldWriter out(stream);
    if (WriteFullRecordHead(out, *this)) {
        WriteBlock(out, *this, true);
        return;
    }
    out.Text(FText);
    StepProgress();
}

void TItem::SaveShort(TStream& stream) const
{
    FieldWriter out(stream);
    WriteShortRecord(out, *this);
}

void SaveBlockReusingFile(const TItem& root, TStream& stream)
{
    if constexpr (std::endian::native != std::endian::little) {
        root.SaveBlock(stream);
    } else {
        StretchWriter out(stream, root.FileBytes());
        WriteBlock(out, root, false);
        out.Finish();
    }
}
