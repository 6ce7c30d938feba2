#include "model/memory/ConcordancePattern.h"

#include "model/memory/ComparedText.h"

#include <algorithm>

namespace {

// A word is a run of letters or digits, as the memory's other word-wise comparisons take it.
bool InWord(char16_t unit)
{
    return UnitWeight(unit) > 1;
}

} // namespace

ConcordancePattern::ConcordancePattern(std::u16string_view text, bool wholeWords)
    : fWholeWords(wholeWords)
{
    fFolded.reserve(text.size());
    for (const char16_t unit : text)
        fFolded += FoldedUnit(unit);
    if (fFolded.empty())
        return;
    const size_t longest = std::min<size_t>(fFolded.size(), UINT8_MAX);
    fShift.assign(65536, uint8_t(longest));
    for (size_t i = 0; i + 1 < fFolded.size(); ++i)
        fShift[fFolded[i]] = uint8_t(std::min(fFolded.size() - 1 - i, longest));
}

std::vector<TextSpan> ConcordancePattern::PlacesIn(std::u16string_view text) const
{
    std::vector<TextSpan> places;
    for (std::optional<size_t> at = Find(text, 0); at; at = Find(text, *at + fFolded.size()))
        places.push_back({*at, fFolded.size()});
    return places;
}

std::optional<size_t> ConcordancePattern::Find(std::u16string_view text, size_t from) const
{
    const size_t length = fFolded.size();
    if (length == 0 || text.size() < length)
        return std::nullopt;
    // At a million texts this loop is the whole of a search's time.
    const char16_t* folded = TheUnitTables().folded;
    const char16_t final = fFolded[length - 1];
    const size_t last = text.size() - length;
    for (size_t at = from; at <= last;) {
        const char16_t under = folded[text[at + length - 1]];
        if (under == final) {
            size_t i = 0;
            while (i + 1 < length && folded[text[at + i]] == fFolded[i])
                ++i;
            if (i + 1 == length && StandsApart(text, at))
                return at;
        }
        at += fShift[under];
    }
    return std::nullopt;
}

bool ConcordancePattern::StandsApart(std::u16string_view text, size_t at) const
{
    if (!fWholeWords)
        return true;
    // A pattern that begins or ends with a space or a mark may touch anything there.
    const size_t end = at + fFolded.size();
    const bool startApart = at == 0 || !InWord(fFolded.front()) || !InWord(text[at - 1]);
    const bool endApart = end == text.size() || !InWord(fFolded.back()) || !InWord(text[end]);
    return startApart && endApart;
}
