#include "cli/ExactTranslations.h"

#include <algorithm>

namespace {

// The next code unit of text from i on, a CR before LF skipped; advances i.
char16_t NextUnit(std::u16string_view text, size_t& i)
{
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        ++i;
    return text[i++];
}

// A hash that takes CR LF as LF: four code units to a word, each word mixed in.
uint64_t BreakBlindHash(std::u16string_view text)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t hash = 0;
    uint64_t word = 0;
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        word = (word << 16) | NextUnit(text, i);
        if (++units == 4) {
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
            word = 0;
            units = 0;
        }
    }
    hash = (hash ^ word ^ uint64_t(units)) * kMultiplier;
    return hash ^ (hash >> 32);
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
    return i == a.size() && j == b.size();
}

void ExactTranslations::Reserve(size_t sources)
{
    fSources.reserve(sources);
    fFirstOffers.reserve(sources);
    fOffers.reserve(sources);
    size_t slots = 16;
    while (slots < sources * 2)
        slots *= 2;
    if (slots > fSlots.size())
        Rehash(slots);
}

void ExactTranslations::Rehash(size_t slots)
{
    fSlots.assign(slots, {0, 0});
    for (uint32_t source = 0; source < fSources.size(); ++source) {
        const uint64_t hash = BreakBlindHash(fSources[source]);
        fSlots[SlotOf(fSources[source], hash)] = {source + 1, uint32_t(hash >> 32)};
    }
}

size_t ExactTranslations::SlotOf(std::u16string_view source, uint64_t hash) const
{
    const size_t mask = fSlots.size() - 1;
    const auto check = uint32_t(hash >> 32);
    for (size_t slot = size_t(hash) & mask;; slot = (slot + 1) & mask) {
        const Slot& held = fSlots[slot];
        if (held.source == 0 || (held.check == check && SameUpToBreaks(fSources[held.source - 1], source)))
            return slot;
    }
}

size_t ExactTranslations::Insert(std::u16string_view source, bool& added)
{
    // At most half full, so that a probe ends soon.
    if ((fSources.size() + 1) * 2 > fSlots.size())
        Reserve(std::max<size_t>(fSources.size() * 2, 8));
    const uint64_t hash = BreakBlindHash(source);
    const size_t slot = SlotOf(source, hash);
    added = fSlots[slot].source == 0;
    if (added) {
        fSlots[slot] = {uint32_t(fSources.size()) + 1, uint32_t(hash >> 32)};
        fSources.push_back(source);
        fFirstOffers.push_back(kNone);
    }
    return slot;
}

void ExactTranslations::Want(std::u16string_view source)
{
    fOnlyWanted = true;
    bool added = false;
    Insert(source, added);
}

void ExactTranslations::Add(std::u16string_view source, std::u16string_view translation, uint32_t origin)
{
    size_t slot = 0;
    if (fOnlyWanted) {
        slot = fSlots.empty() ? 0 : SlotOf(source, BreakBlindHash(source));
        if (fSlots.empty() || fSlots[slot].source == 0)
            return;
    } else {
        bool added = false;
        slot = Insert(source, added);
    }
    // A translation that an origin repeats is one offer.
    uint32_t* link = &fFirstOffers[fSlots[slot].source - 1];
    for (; *link != kNone; link = &fOffers[*link].next) {
        const Offer& known = fOffers[*link];
        if (known.origin == origin && SameUpToBreaks(known.translation, translation))
            return;
    }
    *link = uint32_t(fOffers.size());
    fOffers.push_back({translation, origin, kNone});
}

uint32_t ExactTranslations::Find(std::u16string_view source) const
{
    if (fSlots.empty())
        return kNone;
    const uint32_t held = fSlots[SlotOf(source, BreakBlindHash(source))].source;
    return held == 0 ? kNone : held - 1;
}

bool ExactTranslations::Conflicts(uint32_t source) const
{
    const uint32_t first = fFirstOffers[source];
    if (first == kNone)
        return false;
    for (uint32_t offer = fOffers[first].next; offer != kNone; offer = fOffers[offer].next) {
        if (!SameUpToBreaks(fOffers[first].translation, fOffers[offer].translation))
            return true;
    }
    return false;
}
