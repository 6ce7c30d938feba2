// A change of one text as the part that was replaced: where, what was there and what came. A
// step of the history keeps this rather than both whole texts, so ten thousand keys typed into a
// long text cost about what was typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct TextSplice {
    size_t at = 0;
    std::u16string removed;
    std::u16string inserted;

    // The splice that turns before into after: the part between their common start and end.
    static TextSplice Between(std::u16string_view before, std::u16string_view after);

    bool Empty() const { return removed.empty() && inserted.empty(); }
    // after from before, and before from after.
    std::u16string Apply(std::u16string_view before) const;
    std::u16string Revert(std::u16string_view after) const;
};
