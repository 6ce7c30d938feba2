// Search marks: an item is marked when its own text or the text of any item below it matches.
#include "TItem.h"

#include "Errors.h"
#include "Progress.h"
#include "TreeWalk.h"
#include "UpperCase.h"

#include <limits>

namespace {

// Matches the pattern against an upper-cased copy of the text; buffer is reused across items.
bool TextMatches(std::u16string_view text, std::u16string_view pattern, std::u16string& buffer)
{
    if (pattern.empty() || text.empty() || pattern.size() > text.size())
        return false;
    buffer.assign(text);
    UpperCaseInPlace(buffer);
    return buffer.find(pattern) != std::u16string::npos;
}

} // namespace

bool TItem::Search(std::u16string_view pattern, uint32_t& count)
{
    std::u16string buffer;
    WalkSubtree(
        *this, [](TItem& item, TItem*) { item.FFound = false; },
        [&](TItem& item, TItem* parent) {
            if (TextMatches(item.FText, pattern, buffer)) {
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
