/*
 * Keeps a hash map from source text to a source index, which is also the position in fSources and
 * fFirstOffers. The offers of one source form a chain through fOffers, linked by index and ended
 * by kNone. Hashing and comparing both read the text through NextUnit, which is what lets texts
 * that differ only in CR LF against LF land on one entry.
 */
#include "cli/ExactTranslations.h"

namespace {

// The next code unit of text from i on, a CR before LF skipped; advances i.
char16_t NextUnit(std::u16string_view text, size_t& i)
{
    // A CR without a LF after it stays a unit of its own. The caller ensures i < text.size().
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        ++i;
    return text[i++];
}

} // namespace

bool SameUpToBreaks(std::u16string_view a, std::u16string_view b)
{
    if (a == b)
        return true;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (NextUnit(a, i) != NextUnit(b, j))
            return false;
    }
    // Both must be used up, or "a" would equal "ab".
    return i == a.size() && j == b.size();
}

size_t ExactTranslations::BreakBlindHash::operator()(std::u16string_view text) const
{
    // FNV-1a over the code units.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < text.size();)
        hash = (hash ^ NextUnit(text, i)) * 1099511628211ull;
    return size_t(hash);
}

bool ExactTranslations::BreakBlindEqual::operator()(std::u16string_view a, std::u16string_view b) const
{
    return SameUpToBreaks(a, b);
}

void ExactTranslations::Reserve(size_t sources)
{
    fBySource.reserve(sources);
    fSources.reserve(sources);
    fFirstOffers.reserve(sources);
    fOffers.reserve(sources);
}

void ExactTranslations::Add(std::u16string_view source, std::u16string_view translation, uint32_t origin)
{
    // The size before the push is the new source's index; a known source keeps the index it has.
    const auto [at, added] = fBySource.try_emplace(source, uint32_t(fSources.size()));
    const auto offer = uint32_t(fOffers.size());
    if (added) {
        fSources.push_back(source);
        fFirstOffers.push_back(offer);
        fOffers.push_back({translation, origin, kNone});
        return;
    }
    // A translation that an origin repeats is one offer.
    uint32_t* link = &fFirstOffers[at->second];
    for (; *link != kNone; link = &fOffers[*link].next) {
        const Offer& known = fOffers[*link];
        if (known.origin == origin && SameUpToBreaks(known.translation, translation))
            return;
    }
    *link = offer;
    // The link is written before this push, since growing fOffers may move the Offer that link
    // points into.
    fOffers.push_back({translation, origin, kNone});
}

uint32_t ExactTranslations::Find(std::u16string_view source) const
{
    const auto found = fBySource.find(source);
    return found == fBySource.end() ? kNone : found->second;
}

bool ExactTranslations::Conflicts(uint32_t source) const
{
    const uint32_t first = fFirstOffers[source];
    // Comparing with the first offer is enough: if all the others equal it, they equal each other.
    for (uint32_t offer = fOffers[first].next; offer != kNone; offer = fOffers[offer].next) {
        if (!SameUpToBreaks(fOffers[first].translation, fOffers[offer].translation))
            return true;
    }
    return false;
}
