#include "ThreeWayMerge.h"

#include "RecordPath.h"
#include "SiblingTriples.h"
#include "Subtrees.h"
#include "TItem.h"

namespace {

// The value a merge keeps of one field; conflict is set when both sides changed it differently.
template <class Value>
const Value& Pick(const Value& base, const Value& ours, const Value& theirs, bool& conflict)
{
    if (ours == base)
        return theirs;
    if (theirs == base || theirs == ours)
        return ours;
    conflict = true;
    return ours;
}

bool SameOwnFields(const TItem& a, const TItem& b)
{
    return a.FText == b.FText && a.FItemType == b.FItemType && a.FAttr1 == b.FAttr1 && a.FAttr2 == b.FAttr2
        && a.FBlockKind == b.FBlockKind;
}

class TreeMerger {
public:
    explicit TreeMerger(bool markers) : fMarkers(markers) {}

    MergeResult Merge(const TItem& base, const TItem& ours, const TItem& theirs)
    {
        MergeResult result{std::make_unique<TItem>(), {}};
        fConflicts = &result.conflicts;
        // The root is no record and has no step of a path: occurrence 0.
        Enter({&base, &ours, &theirs, 0}, *result.root);
        while (!fFrames.empty()) {
            Frame& frame = fFrames.back();
            if (frame.next == frame.children.size()) {
                FinishCount(frame);
                fFrames.pop_back();
                continue;
            }
            const SiblingTriple child = frame.children[frame.next++];
            TItem& out = *frame.out;
            if (child.ours && child.theirs)
                Enter(child, *out.AddChild());
            else
                MergeOneSided(child, out);
        }
        return result;
    }

private:
    struct Frame {
        SiblingTriple record;
        TItem* out;
        std::vector<SiblingTriple> children;
        size_t next = 0;
    };

    // A record both sides have: its own fields now, its children as the walk comes to them.
    void Enter(const SiblingTriple& record, TItem& out)
    {
        MergeFields(record, out);
        fFrames.push_back({record, &out, MatchSiblings(record.base, *record.ours, *record.theirs), 0});
    }

    void MergeFields(const SiblingTriple& record, TItem& out)
    {
        const TItem& ours = *record.ours;
        const TItem& theirs = *record.theirs;
        out.FName = ours.FName.View();
        if (!record.base) {
            out.FText = ours.FText.View();
            out.FItemType = ours.FItemType;
            out.FAttr1 = ours.FAttr1;
            out.FAttr2 = ours.FAttr2;
            out.FBlockKind = ours.FBlockKind;
            if (!SameOwnFields(ours, theirs)) {
                Conflict(ConflictKind::AddedDifferently, record);
                if (ours.FText != theirs.FText)
                    MarkText(ours, theirs, out);
            }
            return;
        }
        const TItem& base = *record.base;
        bool text = false;
        bool type = false;
        bool attribute1 = false;
        bool attribute2 = false;
        bool blockKind = false;
        out.FText = Pick(base.FText, ours.FText, theirs.FText, text).View();
        out.FItemType = Pick(base.FItemType, ours.FItemType, theirs.FItemType, type);
        out.FAttr1 = Pick(base.FAttr1, ours.FAttr1, theirs.FAttr1, attribute1);
        out.FAttr2 = Pick(base.FAttr2, ours.FAttr2, theirs.FAttr2, attribute2);
        out.FBlockKind = Pick(base.FBlockKind, ours.FBlockKind, theirs.FBlockKind, blockKind);
        if (text) {
            Conflict(ConflictKind::Text, record);
            MarkText(ours, theirs, out);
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

    void MarkText(const TItem& ours, const TItem& theirs, TItem& out) const
    {
        if (fMarkers)
            out.FText = ConflictMarkerText(ours.FText, theirs.FText);
    }

    // A record only one side has: added there, or removed on the other side.
    void MergeOneSided(const SiblingTriple& record, TItem& parent)
    {
        const TItem& present = record.ours ? *record.ours : *record.theirs;
        if (record.base) {
            if (SameSubtree(*record.base, present))
                return;
            Conflict(record.ours ? ConflictKind::RemovedInTheirs : ConflictKind::RemovedInOurs, record);
        }
        CopySubtree(present, *parent.AddChild());
    }

    // A block that keeps records says how many; an empty one keeps a count that says none.
    static void FinishCount(Frame& frame)
    {
        TItem& out = *frame.out;
        if (!out.Children().empty()) {
            out.FCount = int32_t(out.Children().size());
            return;
        }
        const SiblingTriple& record = frame.record;
        bool ignored = false;
        const int32_t count = record.base
            ? Pick(record.base->FCount, record.ours->FCount, record.theirs->FCount, ignored)
            : record.ours->FCount;
        out.FCount = count > 0 ? 0 : count;
    }

    void Conflict(ConflictKind kind, const SiblingTriple& record)
    {
        fConflicts->push_back({PathTo(record), kind, record.base, record.ours, record.theirs});
    }

    // The path of record, a child of the innermost frame's record; the root's is empty.
    std::u16string PathTo(const SiblingTriple& record) const
    {
        std::u16string path;
        const auto append = [&path](const SiblingTriple& step) {
            const TItem& item = step.ours ? *step.ours : step.theirs ? *step.theirs : *step.base;
            if (!path.empty())
                path += u'/';
            path += FormatPathStep(item.FName, step.occurrence);
        };
        for (size_t i = 1; i < fFrames.size(); ++i)
            append(fFrames[i].record);
        if (record.occurrence > 0)
            append(record);
        return path;
    }

    bool fMarkers;
    std::vector<Frame> fFrames;
    std::vector<MergeConflict>* fConflicts = nullptr;
};

} // namespace

MergeResult MergeTrees(const TItem& base, const TItem& ours, const TItem& theirs, bool markers)
{
    return TreeMerger(markers).Merge(base, ours, theirs);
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
