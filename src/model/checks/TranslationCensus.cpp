/*
 * Counts the distinct translations of each source text and answers how many of them other records
 * hold. While a source has a single translation, its fSources entry holds everything; a second
 * distinct one moves the first into fHolders, and from then on lookups for that source go through
 * fHolders and fAlone. Translations are compared by hash alone, sources by their whole text.
 */
#include "model/checks/TranslationCensus.h"

#include <xxhash.h>

namespace {

uint64_t HashOf(std::u16string_view text)
{
    return XXH3_64bits(text.data(), text.size() * sizeof(char16_t));
}

} // namespace

size_t TranslationCensus::TextHash::operator()(std::u16string_view text) const
{
    return size_t(HashOf(text));
}

size_t TranslationCensus::TranslationHash::operator()(const Translation& translation) const
{
    return size_t(translation.hash ^ (reinterpret_cast<uintptr_t>(translation.source) * 0x9E3779B97F4A7C15ull));
}

void TranslationCensus::Add(Record record, std::u16string_view source, std::u16string_view translation)
{
    const uint64_t hash = HashOf(translation);
    const auto [at, inserted] = fSources.try_emplace(source, Source{1, hash, record});
    if (inserted)
        return;
    Source& counted = at->second;
    if (counted.translations == 1) {
        if (counted.first == hash) {
            counted.firstHolder = CharacterCensus::Merged(counted.firstHolder, record);
            return;
        }
        // A second translation: from now on each has its entry.
        fHolders.emplace(Translation{&counted, counted.first}, counted.firstHolder);
        if (counted.firstHolder != CharacterCensus::kSeveral)
            fAlone.emplace(counted.firstHolder, counted.first);
    }
    // The key holds the address of counted: an unordered_map leaves its elements in place when it
    // grows, so the address stays good as more sources are added.
    const auto [held, added] = fHolders.try_emplace(Translation{&counted, hash}, record);
    if (added) {
        ++counted.translations;
        fAlone.emplace(record, hash);
        return;
    }
    const Record before = held->second;
    held->second = CharacterCensus::Merged(before, record);
    // A second holder ends the first one's sole hold; a stale entry would make OtherTranslations
    // subtract a translation that another record still has.
    if (before != held->second)
        fAlone.erase(before);
}

size_t TranslationCensus::OtherTranslations(Record record, std::u16string_view source,
                                            std::u16string_view translation) const
{
    const auto found = fSources.find(source);
    if (found == fSources.end())
        return 0;
    const Source& counted = found->second;
    const uint64_t hash = HashOf(translation);
    if (counted.translations == 1)
        return counted.first != hash && counted.firstHolder != record ? 1 : 0;
    const size_t same = fHolders.contains(Translation{&counted, hash}) ? 1 : 0;
    // Its own former translation, when it alone held one and has changed it since.
    const auto alone = fAlone.find(record);
    const size_t former = alone != fAlone.end() && alone->second != hash ? 1 : 0;
    // With A, B and C held by records 1, 2 and 3, record 1 changed to D gives 3 - 0 - 1 = 2;
    // changed to B it gives 3 - 1 - 1 = 1.
    return counted.translations - same - former;
}
