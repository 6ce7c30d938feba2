#include "MatchStepper.h"

#include "ViewOrderStepper.h"

#include <algorithm>
#include <ranges>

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
    std::span<const uint32_t> from;
    if (selected)
        from = *selected;
    const auto matches = std::views::iota(size_t(0), Count());
    const auto step = StepInViewOrder(matches, selected ? &from : nullptr, forward, Before,
                                      [this](size_t match) { return RowsOf(match); })
                          .value();
    fLast = Step{step.index, forward, step.wrapped};
    return *fLast;
}
