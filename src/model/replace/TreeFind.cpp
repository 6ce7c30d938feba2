/*
 * Walks a tree of records depth first, each parent before its children, and searches their texts
 * until one matches. A place in the tree is a path of child rows from the root; the walk edits
 * that path and looks the item up again at each step. The search ends at the latest when it comes
 * back to the record it started from.
 */
#include "model/replace/TreeFind.h"

#include "model/tree/TItem.h"

#include <algorithm>

namespace {

// An empty path gives the root; a row past the end of its parent's children gives null.
const TItem* ItemAt(const TItem& root, const ChildRows& rows)
{
    const TItem* item = &root;
    for (const uint32_t row : rows) {
        if (row >= item->Children().size())
            return nullptr;
        item = item->Children()[row];
    }
    return item;
}

// The record after rows in view order, within the subtree at scope; false past its end.
bool StepForward(const TItem& root, const ChildRows& scope, ChildRows& rows)
{
    if (!ItemAt(root, rows)->Children().empty()) {
        rows.push_back(0);
        return true;
    }
    // Climbs until some ancestor has a next sibling, but never to a sibling of the scope itself.
    // With scope {2}, leaving {2, 0, 1} tries {2, 0, 2}, then {2, 1}, then stops with rows cut
    // back to {2}, so the caller must reset it.
    while (rows.size() > scope.size()) {
        const uint32_t row = rows.back();
        rows.pop_back();
        if (row + 1 < ItemAt(root, rows)->Children().size()) {
            rows.push_back(row + 1);
            return true;
        }
    }
    return false;
}

std::optional<ChildRows> FirstRecord(const TItem& root, const ChildRows& scope)
{
    const TItem* top = ItemAt(root, scope);
    if (!top)
        return std::nullopt;
    if (!scope.empty())
        return scope;
    if (top->Children().empty())
        return std::nullopt;
    return ChildRows{0};
}

// The minimum of 1 keeps the root's empty path out when scope is empty, and the size test keeps
// std::equal from reading past the end of rows.
bool Within(const ChildRows& scope, const ChildRows& rows)
{
    return rows.size() >= std::max<size_t>(scope.size(), 1)
        && std::equal(scope.begin(), scope.end(), rows.begin());
}

} // namespace

std::optional<TreeMatch> FindNextInTree(const TItem& root, const ChildRows& scope, const FindStart& from,
                                        const FindPattern& pattern)
{
    const std::optional<ChildRows> first = FirstRecord(root, scope);
    if (!first)
        return std::nullopt;
    // A start whose path does not exist in the tree is treated like one outside the scope.
    const bool startsInside = Within(scope, from.rows) && ItemAt(root, from.rows);
    const ChildRows start = startsInside ? from.rows : *first;
    const size_t offset = startsInside ? from.offset : 0;

    ChildRows rows = start;
    bool wrapped = false;
    // Reads rows by reference, so each call searches the record the walk has reached, and an error
    // carries that record's path.
    const auto matchFrom = [&](size_t at, bool notEmptyAt) {
        try {
            return pattern.MatchFrom(ItemAt(root, rows)->FText.View(), at, notEmptyAt);
        } catch (const MatchGaveUp& error) {
            throw FindGaveUp(error, rows);
        }
    };
    // The start record's text from the offset first, then the records after it, then round.
    if (const auto match = matchFrom(offset, startsInside && from.notEmptyAtOffset))
        return TreeMatch{rows, match->start, match->end, false};
    for (;;) {
        if (!StepForward(root, scope, rows)) {
            rows = *first;
            wrapped = true;
        }
        const bool back = rows == start;
        const auto match = matchFrom(0, false);
        // The text from offset on was searched first, so only a match starting before it counts
        // now: with offset 5, one at 2 is returned and one at 5 is not. With offset 0 nothing is
        // left to find.
        if (back)
            return match && match->start < offset
                ? std::optional(TreeMatch{rows, match->start, match->end, wrapped})
                : std::nullopt;
        if (match)
            return TreeMatch{rows, match->start, match->end, wrapped};
    }
}
