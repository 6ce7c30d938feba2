// What the concordance looks for: a word or a phrase, letter case folded (so "ё" finds "Ё"), and
// with whole words only where it stands apart from the letters and digits around it.
#pragma once

#include "model/memory/DifferingWords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConcordancePattern {
public:
    ConcordancePattern(std::u16string_view text, bool wholeWords);

    bool Empty() const { return fFolded.empty(); }
    bool FoundIn(std::u16string_view text) const { return Find(text, 0).has_value(); }
    // Every place it stands in text, in order and apart: what the list marks.
    std::vector<TextSpan> PlacesIn(std::u16string_view text) const;

private:
    // Where it stands first in text at from or after.
    std::optional<size_t> Find(std::u16string_view text, size_t from) const;
    bool StandsApart(std::u16string_view text, size_t at) const;

    std::u16string fFolded;
    bool fWholeWords;
    // How far the pattern may move on, by the folded unit under its last one (Horspool's rule):
    // a search looks at about one unit in every pattern's length instead of every unit.
    std::vector<uint8_t> fShift;
};
