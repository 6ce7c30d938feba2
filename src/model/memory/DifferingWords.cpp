/*
 * Splits both texts into words, aligns the two lists by a longest common subsequence of folded
 * words, and returns the candidate's words left outside it. Comparison uses the folded form, while
 * the spans count units of the raw candidate. Time and memory grow with the product of the two
 * word counts.
 */
#include "model/memory/DifferingWords.h"

#include "model/memory/ComparedText.h"

#include <algorithm>

namespace {

struct Word {
    TextSpan span;
    std::u16string folded;
};

bool InWord(char16_t unit)
{
    // Letters and digits both pass, so "abc12" is one word here, though the index tokens split it
    // in two.
    return UnitWeight(FoldedUnit(unit)) > 1;
}

std::vector<Word> Words(std::u16string_view text)
{
    std::vector<Word> words;
    for (size_t i = 0; i < text.size();) {
        if (!InWord(text[i])) {
            ++i;
            continue;
        }
        Word word{{i, 0}, {}};
        for (; i < text.size() && InWord(text[i]); ++i)
            word.folded += FoldedUnit(text[i]);
        word.span.length = i - word.span.start;
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace

std::vector<TextSpan> DifferingWords(std::u16string_view source, std::u16string_view candidate)
{
    const std::vector<Word> ours = Words(source);
    const std::vector<Word> theirs = Words(candidate);
    const size_t n = ours.size();
    const size_t m = theirs.size();
    // Longest common subsequence of words, filled from the ends so that the walk below goes forward.
    std::vector<uint32_t> common((n + 1) * (m + 1), 0);
    const auto at = [m](size_t i, size_t j) { return i * (m + 1) + j; };
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            common[at(i, j)] = ours[i].folded == theirs[j].folded
                ? common[at(i + 1, j + 1)] + 1
                : std::max(common[at(i + 1, j)], common[at(i, j + 1)]);
        }
    }
    std::vector<TextSpan> differing;
    size_t i = 0;
    size_t j = 0;
    while (j < m) {
        if (i < n && ours[i].folded == theirs[j].folded) {
            ++i;
            ++j;
        } else if (i < n && common[at(i + 1, j)] >= common[at(i, j + 1)]) {
            // On a tie the source's word is dropped first: for source "a b" and candidate "b a",
            // "b" is matched and "a" reported.
            ++i;
        } else {
            differing.push_back(theirs[j++].span);
        }
    }
    return differing;
}
