/*
 * Steps through the matches of a search and keeps them current as texts change. Add stores each
 * match's rows end to end in fRows and its start in fStarts; fLive holds the ascending numbers of
 * those that still match. Matches must be added in the order of Before, since LowerBound searches
 * them by halves.
 */
#include "model/session/MatchStepper.h"

#include "model/text/TextMatch.h"
#include "model/tree/ViewOrderStepper.h"

#include <algorithm>
#include <ranges>

namespace {

// A record comes before its children, and they before its next sibling: {1}, {1, 0}, {2}.
bool Before(std::span<const uint32_t> a, std::span<const uint32_t> b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

void MatchStepper::Clear()
{
    fRows.clear();
    fStarts.clear();
    fLive.clear();
    fPattern.clear();
    fLast.reset();
    fComplete = false;
}

void MatchStepper::Start(std::u16string pattern)
{
    Clear();
    fPattern = std::move(pattern);
}

void MatchStepper::Add(const ChildRows& rows)
{
    // Fewer records than 2^31 fit in a file, so a match's index fits 32 bits.
    fLive.push_back(uint32_t(fStarts.size()));
    fStarts.push_back(fRows.size());
    fRows.insert(fRows.end(), rows.begin(), rows.end());
}

// Returns whether the live matches changed. A record that was never added is ignored, even if its
// new text matches; one that was can leave fLive and come back in its old place.
bool MatchStepper::TextChanged(const ChildRows& rows, std::u16string_view text)
{
    const size_t found = LowerBound(rows);
    if (found == fStarts.size() || !std::ranges::equal(FoundRows(found), rows))
        return false;
    const auto at = std::ranges::lower_bound(fLive, uint32_t(found));
    const bool live = at != fLive.end() && *at == found;
    if (TextContainsPattern(text, fPattern, fBuffer) == live)
        return false;
    if (live)
        fLive.erase(at);
    else
        fLive.insert(at, uint32_t(found));
    return true;
}

std::span<const uint32_t> MatchStepper::FoundRows(size_t found) const
{
    // The last match has no next start and runs to the end of fRows. After adding {1} and {1, 0},
    // fRows is 1, 1, 0 and fStarts is 0, 1, so match 1 is {1, 0}.
    const size_t end = found + 1 < fStarts.size() ? fStarts[found + 1] : fRows.size();
    return std::span(fRows).subspan(fStarts[found], end - fStarts[found]);
}

MatchStepper::Step MatchStepper::Next(const std::optional<ChildRows>& selected, bool forward)
{
    std::span<const uint32_t> from;
    if (selected)
        from = *selected;
    const auto step = StepInViewOrder(fLive, selected ? &from : nullptr, forward, Before,
                                      [this](uint32_t found) { return FoundRows(found); })
                          .value();
    // Keeps the match's number, not its index among the live ones, which shifts as others come and
    // go.
    fLast = Stepped{*step.at, forward, step.wrapped};
    return Step{step.index, forward, step.wrapped};
}

std::optional<MatchStepper::Step> MatchStepper::LastStep() const
{
    if (!fLast)
        return std::nullopt;
    // With live matches 0, 2, 5 and a last step to 5 the index is 2; once 2 no longer matches it
    // is 1.
    const auto at = std::ranges::lower_bound(fLive, fLast->found);
    if (at == fLive.end() || *at != fLast->found)
        return std::nullopt;
    return Step{size_t(at - fLive.begin()), fLast->forward, fLast->wrapped};
}

size_t MatchStepper::LowerBound(std::span<const uint32_t> rows) const
{
    // A binary search over the matches' numbers; iota_view does not build with clang's ranges.
    size_t first = 0;
    size_t count = fStarts.size();
    while (count > 0) {
        const size_t half = count / 2;
        if (Before(FoundRows(first + half), rows)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}
