#include "MatchStepper.h"

#include <algorithm>

namespace {

bool Before(std::span<const uint32_t> a, std::span<const uint32_t> b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

void MatchStepper::Clear()
{
    fRows.clear();
    fStarts.clear();
    fLast.reset();
    fComplete = false;
}

void MatchStepper::Add(const ChildRows& rows)
{
    fStarts.push_back(fRows.size());
    fRows.insert(fRows.end(), rows.begin(), rows.end());
}

std::span<const uint32_t> MatchStepper::RowsOf(size_t match) const
{
    const size_t end = match + 1 < fStarts.size() ? fStarts[match + 1] : fRows.size();
    return std::span(fRows).subspan(fStarts[match], end - fStarts[match]);
}

MatchStepper::Step MatchStepper::Next(const std::optional<ChildRows>& selected, bool forward)
{
    const size_t count = Count();
    size_t next;
    if (fLast && selected && std::ranges::equal(RowsOf(fLast->match), *selected)) {
        next = forward ? fLast->match + 1 : fLast->match - 1;
    } else if (selected) {
        const size_t at = LowerBound(*selected);
        const bool onMatch = at < count && std::ranges::equal(RowsOf(at), *selected);
        next = forward ? at + (onMatch ? 1 : 0) : at - 1;
    } else {
        next = forward ? 0 : count - 1;
    }
    // Below 0 the index has wrapped round to the largest size_t, which is past the end too.
    const bool wrapped = next >= count;
    if (wrapped)
        next = forward ? 0 : count - 1;
    fLast = Step{next, forward, wrapped};
    return *fLast;
}

size_t MatchStepper::LowerBound(std::span<const uint32_t> rows) const
{
    size_t low = 0;
    size_t high = Count();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (Before(RowsOf(middle), rows))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
