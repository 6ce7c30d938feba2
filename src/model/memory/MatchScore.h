// How near one source text is to another, in percent, for the translation memory's suggestions:
// 100 only for the same code units; otherwise 100 × (1 − distance / weight of the longer text),
// rounded down and at most 99, where the distance is an edit distance over characters after
// folding letter case and taking CR LF as one line break, and each character weighs by what it
// changes in a translation: a digit most, a letter less, a space or a punctuation mark least. So a
// changed number or name scores below a changed punctuation mark, and a case-only change scores 99.
#pragma once

#include <optional>
#include <string_view>

int MatchScore(std::u16string_view source, std::u16string_view candidate);
// The score, or nothing as soon as it is known to fall below least: what a look-up calls for each
// of its candidates.
std::optional<int> MatchScoreAtLeast(std::u16string_view source, std::u16string_view candidate, int least);
