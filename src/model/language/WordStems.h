// The word forms of one language: which words are forms of one another ("карта", "карты",
// "картой"), by the stems its Hunspell dictionary gives, letter case folded. Each distinct word is
// stemmed once and remembered, so a whole file costs one stemming per word it uses; the memory
// kept is a few dozen bytes per distinct word met, until the WordStems goes. Safe to use from
// several threads at once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SpellDictionary;

// A word in lower case, "ё" as "е": the form a word's key is numbered by.
std::u16string FoldedWord(std::u16string_view word);

// Whether two words, by their keys, are forms of one another.
bool SameWord(std::span<const uint32_t> keys, std::span<const uint32_t> otherKeys);

class WordStems {
public:
    // dictionary null: a word is a form only of itself (letter case folded).
    explicit WordStems(std::unique_ptr<SpellDictionary> dictionary);
    ~WordStems();

    bool HasDictionary() const;
    // What word is matched by: numbers for its folded form and for each of its stems. Two words
    // are forms of one another when their keys share a number. Sorted, no repeats.
    std::vector<uint32_t> Keys(std::u16string_view word) const;
    // The same, without a copy: valid as long as this WordStems.
    std::span<const uint32_t> KeysOf(std::u16string_view word) const;

private:
    struct Cache;
    std::unique_ptr<Cache> fCache;
};
