/*
 * Reduces a change of text to one replaced stretch, by cutting off the common start and then the
 * common end, and replays it in either direction.
 */
#include "model/session/TextSplice.h"

#include <algorithm>

TextSplice TextSplice::Between(std::u16string_view before, std::u16string_view after)
{
    const size_t shorter = std::min(before.size(), after.size());
    const size_t prefix = size_t(
        std::mismatch(before.begin(), before.begin() + ptrdiff_t(shorter), after.begin()).first
        - before.begin());
    // The common end may not reach into the common start: "aa" to "aaa" inserts one "a".
    const size_t room = shorter - prefix;
    // "abcd" to "aXd": prefix 1, room 2, suffix 1, so "bc" is removed and "X" inserted at 1.
    const size_t suffix = size_t(
        std::mismatch(before.rbegin(), before.rbegin() + ptrdiff_t(room), after.rbegin()).first
        - before.rbegin());
    return {prefix, std::u16string(before.substr(prefix, before.size() - prefix - suffix)),
            std::u16string(after.substr(prefix, after.size() - prefix - suffix))};
}

std::u16string TextSplice::Apply(std::u16string_view before) const
{
    std::u16string after(before);
    // The removed text is not compared, just its length used; replace throws std::out_of_range if
    // at is past the end.
    after.replace(at, removed.size(), inserted);
    return after;
}

std::u16string TextSplice::Revert(std::u16string_view after) const
{
    std::u16string before(after);
    before.replace(at, inserted.size(), removed);
    return before;
}
