/*
 * Walks the subtree once, rebuilding each item's rows from per-depth child counters, and collects
 * the new texts of the records that change. Item texts are only read here, so a throw midway loses
 * just the plan. Both kinds of failure leave as ReplaceStopped with the rows reached.
 */
#include "model/replace/TreeReplacements.h"

#include "model/replace/TextReplacement.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"
#include "progress/Progress.h"

ReplaceStopped::ReplaceStopped(const MatchGaveUp& cause, ChildRows rows)
    : std::runtime_error("replace stopped")
    , fReason(Reason::GaveUp)
    , fRows(std::move(rows))
    , fGaveUp(cause.reason())
    , fDetail(cause.what())
{
}

ReplaceStopped::ReplaceStopped(ChildRows rows, size_t offset, char16_t unit)
    : std::runtime_error("replace stopped")
    , fReason(Reason::Unstorable)
    , fRows(std::move(rows))
    , fOffset(offset)
    , fUnit(unit)
{
}

TreeReplacements PlanReplacements(TItem& top, const ChildRows& topRows, const FindPattern& pattern,
                                  const ReplacementTemplate& replacement)
{
    TreeReplacements plan;
    ChildRows rows = topRows;
    std::vector<uint32_t> nextRows;
    const size_t base = topRows.size();
    WalkSubtree(
        top,
        [&](TItem& item, TItem*, size_t depth) {
            if (depth > 0) {
                // Cuts the path back to the parent's rows before this item's own is added. With
                // topRows {4, 1}, the second child at depth 1 gets {4, 1, 1}, and its first child
                // {4, 1, 1, 0}.
                rows.resize(base + depth - 1);
                rows.push_back(nextRows[depth - 1]++);
            }
            nextRows.resize(depth + 1);
            nextRows[depth] = 0;
            // The root has no rows; its counter is set by now, so its children still number from
            // 0.
            if (rows.empty())
                return;
            const std::u16string_view text = item.FText.View();
            try {
                // A text that does not match costs one look and no copy.
                std::optional<ReplacedText> replaced = ReplaceAllInText(text, pattern, replacement);
                // A match replaced by itself adds neither a record nor its count.
                if (!replaced || replaced->text == text)
                    return;
                plan.count += replaced->count;
                plan.records.push_back({rows, std::move(replaced->text), replaced->count});
            } catch (const MatchGaveUp& error) {
                throw ReplaceStopped(error, rows);
            } catch (const UnstorableReplacement& error) {
                throw ReplaceStopped(rows, error.offset(), error.unit());
            }
        },
        [](TItem&, TItem*) { StepProgress(); });
    return plan;
}
