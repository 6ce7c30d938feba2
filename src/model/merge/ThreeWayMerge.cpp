#include "model/merge/ThreeWayMerge.h"

#include "model/format/DatFormat.h"
#include "model/merge/SiblingTriples.h"
#include "model/merge/Subtrees.h"
#include "model/paths/RecordPath.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <span>

namespace {

// The value a merge keeps of one field; conflict is set when both sides changed it differently.
// THEIRS is compared first: most records it left alone, and then OURS's value stays untouched.
template <class Value>
const Value& Pick(const Value& base, const Value& ours, const Value& theirs, bool& conflict)
{
    if (theirs == base || theirs == ours)
        return ours;
    if (ours == base)
        return theirs;
    conflict = true;
    return ours;
}

bool SameOwnFields(const TItem& a, const TItem& b)
{
    return a.FText == b.FText && a.FItemType == b.FItemType && a.FAttr1 == b.FAttr1 && a.FAttr2 == b.FAttr2
        && a.FBlockKind == b.FBlockKind;
}

ConflictValue ValueOf(ConflictKind kind, const TItem* record)
{
    if (!record)
        return std::nullopt;
    switch (kind) {
    case ConflictKind::Type: return int64_t{record->FItemType};
    case ConflictKind::Attribute1: return int64_t{record->FAttr1};
    case ConflictKind::Attribute2: return int64_t{record->FAttr2};
    case ConflictKind::BlockKind:
    case ConflictKind::ShortRecords: return int64_t{record->FBlockKind};
    default: return std::u16string(record->FText);
    }
}

// A short record stores the type, the name and the text; read back, the attributes and the block
// take their defaults. Any other value came from a full record, and the writer would drop it.
bool NeedsFullRecord(const TItem& record)
{
    static const TItem unread;
    return record.FAttr1 != unread.FAttr1 || record.FAttr2 != unread.FAttr2 || record.FBlockKind != unread.FBlockKind
        || record.FCount != unread.FCount || !record.Children().empty();
}

class TreeMerger {
public:
    explicit TreeMerger(bool markers) : fMarkers(markers) {}

    std::vector<MergeConflict> Merge(TItem& ours, const TItem& base, const TItem& theirs)
    {
        Enter({&base, &ours, &theirs, 0});
        while (!fFrames.empty()) {
            Frame& frame = fFrames.back();
            if (frame.next == frame.children.size()) {
                Finish(frame);
                fFrames.pop_back();
                continue;
            }
            const SiblingTriple child = frame.children[frame.next++];
            if (child.ours && child.theirs) {
                frame.order.push_back(child.ours);
                // Invalidates frame.
                Enter(child);
            } else {
                MergeOneSided(child, frame);
            }
        }
        return std::move(fConflicts);
    }

private:
    struct Frame {
        SiblingTriple record;
        std::vector<SiblingTriple> children;
        size_t next = 0;
        // The merged children, in order; only needed once they differ from ours's.
        std::vector<TItem*> order;
        bool reordered = false;
        // Where a conflict about the record's block goes among the others: after its own fields'.
        size_t blockConflictAt = 0;
    };

    // A record both sides have: its own fields now, its children as the walk comes to them.
    void Enter(const SiblingTriple& record)
    {
        MergeFields(record);
        fFrames.push_back({record, MatchSiblings(record.base, *record.ours, *record.theirs), 0, {}, false,
                           fConflicts.size()});
        fFrames.back().order.reserve(fFrames.back().children.size());
    }

    void MergeFields(const SiblingTriple& record)
    {
        TItem& ours = *record.ours;
        const TItem& theirs = *record.theirs;
        if (!record.base) {
            if (!SameOwnFields(ours, theirs)) {
                Conflict(ConflictKind::AddedDifferently, record);
                MarkText(ours, theirs);
            }
            return;
        }
        const TItem& base = *record.base;
        bool text = false;
        bool type = false;
        bool attribute1 = false;
        bool attribute2 = false;
        bool blockKind = false;
        if (const WideText& picked = Pick(base.FText, ours.FText, theirs.FText, text); &picked != &ours.FText)
            ours.FText = picked.View();
        ours.FItemType = Pick(base.FItemType, ours.FItemType, theirs.FItemType, type);
        ours.FAttr1 = Pick(base.FAttr1, ours.FAttr1, theirs.FAttr1, attribute1);
        ours.FAttr2 = Pick(base.FAttr2, ours.FAttr2, theirs.FAttr2, attribute2);
        ours.FBlockKind = Pick(base.FBlockKind, ours.FBlockKind, theirs.FBlockKind, blockKind);
        if (text) {
            Conflict(ConflictKind::Text, record);
            MarkText(ours, theirs);
        }
        if (type)
            Conflict(ConflictKind::Type, record);
        if (attribute1)
            Conflict(ConflictKind::Attribute1, record);
        if (attribute2)
            Conflict(ConflictKind::Attribute2, record);
        if (blockKind)
            Conflict(ConflictKind::BlockKind, record);
    }

    // After the conflict took ours's text down.
    void MarkText(TItem& ours, const TItem& theirs) const
    {
        if (fMarkers && ours.FText != theirs.FText)
            ours.FText = ConflictMarkerText(ours.FText, theirs.FText);
    }

    // A record only one side has: added there, or removed on the other side.
    void MergeOneSided(const SiblingTriple& record, Frame& parent)
    {
        const TItem& present = record.ours ? *record.ours : *record.theirs;
        const bool removed = record.base && SameSubtree(*record.base, present);
        if (record.base && !removed)
            Conflict(record.ours ? ConflictKind::RemovedInTheirs : ConflictKind::RemovedInOurs, record);
        if (record.ours && !removed) {
            parent.order.push_back(record.ours);
            return;
        }
        parent.reordered = true;
        if (!removed) {
            TItem* added = parent.record.ours->AddChild();
            CopySubtree(*record.theirs, *added);
            parent.order.push_back(added);
        }
    }

    // The record's list of children as merged, in a form that holds them, and a count that says
    // how many.
    void Finish(Frame& frame)
    {
        TItem& out = *frame.record.ours;
        if (frame.reordered)
            out.KeepChildren(frame.order);
        KeepRecordsWhole(frame);
        if (!out.Children().empty()) {
            out.FCount = int32_t(out.Children().size());
            return;
        }
        // An empty block keeps a count that says none, as one side has it.
        const SiblingTriple& record = frame.record;
        bool ignored = false;
        const int32_t count =
            record.base ? Pick(record.base->FCount, out.FCount, record.theirs->FCount, ignored) : out.FCount;
        out.FCount = count > 0 ? 0 : count;
    }

    // The block kind of one side and the fields of the other's records, each taken as the rules
    // say, can make short records of records that only full ones hold.
    void KeepRecordsWhole(const Frame& frame)
    {
        TItem& out = *frame.record.ours;
        const auto needsFull = [](const TItem* child) { return NeedsFullRecord(*child); };
        if (HoldsFullRecords(out.FBlockKind) || std::ranges::none_of(out.Children(), needsFull))
            return;
        // The frame is the last one: its record's path is the frames' above it.
        fConflicts.insert(fConflicts.begin() + ptrdiff_t(frame.blockConflictAt),
                          MakeConflict(ConflictKind::ShortRecords, frame.record, PathOf(fFrames.size() - 1)));
        out.FBlockKind = kFullRecordBlock;
    }

    void Conflict(ConflictKind kind, const SiblingTriple& record)
    {
        fConflicts.push_back(MakeConflict(kind, record, PathOf(fFrames.size())));
    }

    static MergeConflict MakeConflict(ConflictKind kind, const SiblingTriple& record, std::u16string path)
    {
        return {std::move(path), kind, ValueOf(kind, record.base), ValueOf(kind, record.ours),
                ValueOf(kind, record.theirs)};
    }

    // The path of the record being merged at that many frames deep: the one each frame is at,
    // from the root down.
    std::u16string PathOf(size_t depth)
    {
        std::u16string path;
        for (Frame& frame : std::span(fFrames).first(depth)) {
            CountOccurrences(frame.children);
            const SiblingTriple& step = frame.children[frame.next - 1];
            const TItem& item = step.ours ? *step.ours : *step.theirs;
            if (!path.empty())
                path += u'/';
            path += FormatPathStep(item.FName, step.occurrence);
        }
        return path;
    }

    bool fMarkers;
    std::vector<Frame> fFrames;
    std::vector<MergeConflict> fConflicts;
};

} // namespace

std::vector<MergeConflict> MergeInto(TItem& ours, const TItem& base, const TItem& theirs, bool markers)
{
    return TreeMerger(markers).Merge(ours, base, theirs);
}

std::u16string ConflictMarkerText(std::u16string_view ours, std::u16string_view theirs)
{
    std::u16string text = u"<<<<<<< ours\r\n";
    text += ours;
    text += u"\r\n=======\r\n";
    text += theirs;
    text += u"\r\n>>>>>>> theirs";
    return text;
}
