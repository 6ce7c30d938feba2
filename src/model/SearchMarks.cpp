// Search marks: an item is marked when its own text or the text of any item below it matches.
#include "TItem.h"

#include "Errors.h"
#include "Progress.h"
#include "TextMatch.h"
#include "TreeWalk.h"

#include <limits>

// One walk does both halves: marks are cleared on the way down and set on the way up. An item is
// left only after all its children, so by then their matches have already reached its FFound, and
// its icon is updated once with the final mark.
bool TItem::Search(std::u16string_view pattern, uint32_t& count)
{
    std::u16string buffer;
    WalkSubtree(
        *this, [](TItem& item, TItem*) { item.FFound = false; },
        [&](TItem& item, TItem* parent) {
            if (TextContainsPattern(item.FText, pattern, buffer)) {
                item.FFound = true;
                // Tested before the increment so that count never wraps to 0; the throw leaves the
                // marks above this item unfinished.
                if (count == std::numeric_limits<uint32_t>::max())
                    throw IntegerOverflow();
                ++count;
            }
            if (item.FFound && parent)
                parent->FFound = true;
            item.UpdateIcon();
            StepProgress();
        });
    return FFound;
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
