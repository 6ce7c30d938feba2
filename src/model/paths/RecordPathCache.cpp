/*
 * Builds record paths and display paths from rows, numbering the children of a parent only on the
 * first request. Both walks get their numbers from OccurrencesBelow, which keeps them in a map
 * keyed by the parent's address. An address does not show that names or children changed, so Clear
 * has to run before the cache is used on a changed or new tree.
 */
#include "model/paths/RecordPathCache.h"

#include "model/paths/RecordPath.h"
#include "model/tree/TItem.h"

#include <string_view>

std::u16string RecordPathCache::PathOf(const TItem& root, const ChildRows& rows)
{
    std::u16string path;
    const TItem* parent = &root;
    for (const uint32_t row : rows) {
        const TItem& record = *parent->Children()[row];
        if (parent != &root)
            path += u'/';
        path += FormatPathStep(record.FName, OccurrencesBelow(*parent)[row]);
        parent = &record;
    }
    return path;
}

std::u16string RecordPathCache::DisplayPathOf(const TItem& root, std::span<const uint32_t> rows)
{
    std::u16string path;
    const TItem* parent = &root;
    for (const uint32_t row : rows) {
        const TItem& record = *parent->Children()[row];
        if (parent != &root)
            path += kDisplayPathSeparator;
        // Only a nameless record needs its siblings counted.
        path += record.FName.View().empty() ? FormatPathStep(u"", OccurrencesBelow(*parent)[row])
                                            : std::u16string(record.FName.View());
        parent = &record;
    }
    return path;
}

const std::vector<uint32_t>& RecordPathCache::OccurrencesBelow(const TItem& parent)
{
    // Looks up and inserts in one step; added is true only for a parent not counted yet.
    const auto [at, added] = fOccurrences.try_emplace(&parent);
    if (added) {
        // The keys view the children's names without copying them, which is enough as the map ends
        // with this block. Children A, B, A get 1, 1, 2.
        std::unordered_map<std::u16string_view, uint32_t> seen;
        at->second.reserve(parent.Children().size());
        for (const TItem* child : parent.Children())
            at->second.push_back(++seen[child->FName.View()]);
    }
    return at->second;
}
