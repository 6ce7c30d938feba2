/*
 * Reduces a journal to the changes a tree still needs: the last entry of each path, then the rows
 * each path leads to, then only texts that differ from the tree's. The tree itself is only read.
 */
#include "model/session/JournalReplay.h"

#include "model/paths/RecordLookup.h"
#include "model/replace/StorableText.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <map>
#include <unordered_map>

JournalReplay PlanJournalReplay(const TItem& root, const JournalContents& contents)
{
    JournalReplay plan;
    std::vector<const JournalEntry*> last;
    std::unordered_map<std::u16string_view, size_t> byPath;
    for (const JournalEntry& entry : contents.entries) {
        // A later entry takes the first one's place: A="x", B="y", A="z" leaves A="z", B="y".
        const auto [at, added] = byPath.try_emplace(entry.recordPath, last.size());
        if (added)
            last.push_back(&entry);
        else
            last[at->second] = &entry;
    }
    std::map<ChildRows, size_t> byRows;
    for (const JournalEntry* entry : last) {
        // The root has no path: its own text, which no save writes, is journaled as the empty one.
        const std::optional<RecordPath> steps
            = entry->recordPath.empty() ? RecordPath() : ParseRecordPath(entry->recordPath);
        std::optional<ChildRows> rows = steps ? FindRecordRows(root, *steps) : std::nullopt;
        if (!rows) {
            ++plan.missing;
            continue;
        }
        std::u16string text = WithoutNul(entry->text);
        // Two different paths may lead to the same rows; the text of the path that came first in
        // last is then replaced by the later one's.
        const auto [at, added] = byRows.try_emplace(*rows, plan.changes.size());
        if (added)
            plan.changes.emplace_back(std::move(*rows), std::move(text));
        else
            plan.changes[at->second].second = std::move(text);
    }
    // Done last, because byRows holds positions in changes that erasing would shift.
    std::erase_if(plan.changes, [&root](const auto& change) {
        const TItem* item = &root;
        for (const uint32_t row : change.first)
            item = item->Children()[row];
        return item->FText.View() == change.second;
    });
    return plan;
}
