// Where a memory's source differs from the source looked up: its words (runs of letters and
// digits) that the looked-up source does not hold in the same order, for marking in the list.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct TextSpan {
    size_t start = 0;
    size_t length = 0;

    bool operator==(const TextSpan&) const = default;
};

// The spans of candidate, in order, that a word-level alignment with source leaves unmatched
// (letter case folded).
std::vector<TextSpan> DifferingWords(std::u16string_view source, std::u16string_view candidate);
