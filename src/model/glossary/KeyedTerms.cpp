/*
 * Builds the table once: sorted pairs put each key's terms side by side in fTerms, and a slot
 * holds their range.
 */
#include "model/glossary/KeyedTerms.h"

#include <algorithm>

KeyedTerms::KeyedTerms(std::vector<std::pair<uint64_t, uint32_t>> pairs)
{
    // Find's increasing order comes from this sort; TermFinder relies on it to see its largest
    // value, kBeginsLonger, last.
    std::ranges::sort(pairs);
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    if (pairs.empty())
        return;
    size_t keys = 1;
    for (size_t i = 1; i < pairs.size(); ++i)
        keys += pairs[i].first != pairs[i - 1].first;
    // At most half full, so that a probe rarely goes past its home slot.
    unsigned bits = 1;
    while ((size_t(1) << bits) < keys * 2)
        ++bits;
    // Home keeps the product's top bits: 3 keys give 8 slots and a shift of 61.
    fShift = 64 - bits;
    fSlots.resize(size_t(1) << bits);
    fTerms.reserve(pairs.size());
    for (size_t i = 0; i < pairs.size();) {
        const uint64_t key = pairs[i].first;
        Slot slot{key, uint32_t(fTerms.size()), 0};
        for (; i < pairs.size() && pairs[i].first == key; ++i)
            fTerms.push_back(pairs[i].second);
        slot.end = uint32_t(fTerms.size());
        size_t at = Home(key);
        // Free slots remain, so this ends.
        while (fSlots[at].begin != fSlots[at].end)
            at = (at + 1) & (fSlots.size() - 1);
        fSlots[at] = slot;
    }
}
