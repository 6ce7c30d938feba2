// Search marks: an item is marked when its own text or the text of any item below it matches.
#include "model/text/SearchMatches.h"
#include "model/tree/TItem.h"

#include "model/format/Errors.h"
#include "model/text/TextMatch.h"
#include "model/tree/TreeWalk.h"
#include "progress/Progress.h"

#include <limits>

bool SearchWithMatches(TItem& top, std::u16string_view pattern, uint32_t& count,
                       const std::function<void(const ChildRows&)>& visit)
{
    std::u16string buffer;
    ChildRows rows;
    // The row the next child entered takes, and whether the item's own text matched, by level.
    std::vector<uint32_t> nextRows;
    std::vector<char> ownMatches;
    // Marks are cleared on the way down and decided on the way up; the texts stay as they are
    // meanwhile, so a match is found on the way down, where the matches come in view order.
    WalkSubtree(
        top,
        [&](TItem& item, TItem*, size_t depth) {
            item.FFound = false;
            if (depth > 0) {
                rows.resize(depth - 1);
                rows.push_back(nextRows[depth - 1]++);
            }
            nextRows.resize(depth + 1);
            nextRows[depth] = 0;
            ownMatches.resize(depth + 1);
            ownMatches[depth] = TextContainsPattern(item.FText, pattern, buffer);
            if (ownMatches[depth] && visit)
                visit(rows);
        },
        [&](TItem& item, TItem* parent, size_t depth) {
            if (ownMatches[depth]) {
                item.FFound = true;
                if (count == std::numeric_limits<uint32_t>::max())
                    throw IntegerOverflow();
                ++count;
            }
            if (item.FFound && parent)
                parent->FFound = true;
            item.UpdateIcon();
            StepProgress();
        });
    return top.FFound;
}

bool TItem::Search(std::u16string_view pattern, uint32_t& count)
{
    return SearchWithMatches(*this, pattern, count, {});
}

void TItem::SetFound(bool value)
{
    WalkSubtree(
        *this, [value](TItem& item, TItem*) { item.FFound = value; },
        [](TItem& item, TItem*) {
            item.UpdateIcon();
            StepProgress();
        });
}
