// Stepping with wrap-around through positions kept in view order: the one rule by which F3 goes
// through a find's matches, Ctrl+Shift+Down through the changed records and F7 through the
// records that differ from a reference.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>

template <typename Iterator>
struct ViewOrderStep {
    Iterator at;
    // at's place among the positions, counted from 0.
    size_t index;
    // The step went past the last position to the first, or past the first to the last.
    bool wrapped;
};

// The first position after from (forward), or the last one before it, going round to the other
// end when there is none; with no from, the first (the last) position. from itself, when it is a
// position, comes only after a whole round. Nothing when there are no positions.
//
// positions are sorted in view order: an ordered container (std::map, std::set) searched with its
// own bounds and key, or a random-access range searched with less over proj of its elements.
// Over a container, the index costs a walk over the positions before at.
template <typename Positions, typename Key, typename Less = std::ranges::less, typename Proj = std::identity>
std::optional<ViewOrderStep<std::ranges::iterator_t<const Positions>>>
StepInViewOrder(const Positions& positions, const Key* from, bool forward, Less less = {}, Proj proj = {})
{
    const auto first = std::ranges::begin(positions);
    const auto last = std::ranges::end(positions);
    if (first == last)
        return std::nullopt;
    auto at = forward ? first : std::ranges::prev(last);
    bool wrapped = false;
    if (from) {
        if constexpr (requires { positions.lower_bound(*from); })
            at = forward ? positions.upper_bound(*from) : positions.lower_bound(*from);
        else
            at = forward ? std::ranges::upper_bound(positions, *from, less, proj)
                         : std::ranges::lower_bound(positions, *from, less, proj);
        if (forward) {
            wrapped = at == last;
            at = wrapped ? first : at;
        } else {
            wrapped = at == first;
            at = std::ranges::prev(wrapped ? last : at);
        }
    }
    return ViewOrderStep<decltype(at)>{at, size_t(std::ranges::distance(first, at)), wrapped};
}
