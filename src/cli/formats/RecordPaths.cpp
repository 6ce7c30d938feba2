/*
 * Leads from records to paths and back: WalkRecordPaths spells the path of each record, and
 * RecordIndex finds the record for given steps. Both number equal names under one parent from 1 in
 * file order, and they must go on counting alike, or a printed path would lead to another record.
 * The index keeps pointers and views of names, so the names and the structure of the tree must not
 * change while it is in use; texts may.
 */
#include "cli/formats/RecordPaths.h"

#include "cli/TextConversion.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

namespace {

using NameCounts = std::unordered_map<std::u16string_view, uint32_t>;

} // namespace

void WalkRecordPaths(const TItem& root, const std::function<void(const RecordVisit&)>& visit)
{
    // One for each open item: the names met among its children, and the length of the path before
    // its own step.
    struct Frame {
        NameCounts seen;
        size_t pathLength;
    };
    std::vector<Frame> frames;
    std::string path;
    WalkSubtree(
        root,
        [&](const TItem& item, const TItem* parent) {
            const size_t length = path.size();
            if (parent) {
                // The top frame is the parent's, so the second child named "a" gets 2 whatever
                // other parents hold.
                const uint32_t occurrence = ++frames.back().seen[item.FName];
                if (parent != &root)
                    path += '/';
                path += ToUtf8(FormatPathStep(item.FName, occurrence));
                // The path is the walk's own buffer and changes with the next step, so a visitor
                // that keeps it must copy it.
                visit({item, *parent, occurrence, path});
            }
            frames.push_back({{}, length});
        },
        [&](const TItem&, const TItem*) {
            // Undoes the item's step: in "a/b", b noted the length 1, so leaving it gives back
            // "a".
            path.resize(frames.back().pathLength);
            frames.pop_back();
        });
}

size_t RecordIndex::KeyHash::operator()(const Key& key) const
{
    const size_t parent = std::hash<const void*>()(key.parent);
    const size_t name = std::hash<std::u16string_view>()(key.name);
    return (parent * 31 + name) * 31 + key.occurrence;
}

RecordIndex::RecordIndex(TItem& root)
    : fRoot(root)
{
    WalkSubtree(
        root,
        [this](TItem& item, TItem*) {
            NameCounts seen;
            for (const auto& child : item.Children())
                fChildren.emplace(Key{&item, child->FName, ++seen[child->FName]}, child);
        },
        [](TItem&, TItem*) {});
}

TItem* RecordIndex::Child(const TItem& parent, std::u16string_view name, uint32_t occurrence) const
{
    const auto found = fChildren.find(Key{&parent, name, occurrence});
    return found == fChildren.end() ? nullptr : found->second;
}

// With empty steps the result is null and parent stays as it was. When a step fails, parent is the
// last record that was reached.
TItem* RecordIndex::Find(const RecordPath& steps, const TItem*& parent) const
{
    TItem* record = &fRoot;
    for (const PathStep& step : steps) {
        parent = record;
        record = Child(*record, step.name, step.occurrence);
        if (!record)
            return nullptr;
    }
    return record == &fRoot ? nullptr : record;
}
