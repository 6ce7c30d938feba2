#include "model/memory/SourceTokens.h"

#include "model/memory/ComparedText.h"

#include <cstdint>

namespace {

// Long enough to tell most words apart, short enough that Russian endings fall off.
constexpr size_t kStemUnits = 5;
// Texts of up to this many words are indexed by their stems alone too.
constexpr size_t kFewWords = 10;

enum Kind : uint64_t {
    kWordPair = 0x9E3779B97F4A7C15ull,
    kWord = 0xC2B2AE3D27D4EB4Full,
    kCharPair = 0x165667B19E3779F9ull,
    kChar = 0x27D4EB2F165667C5ull,
    kWordEnding = 0x85EBCA77C2B2AE63ull,
};
constexpr uint64_t kStep = 0x100000001B3ull;

uint64_t Mix(uint64_t h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

enum UnitClass { kOther, kLetter, kDigit };

UnitClass ClassOf(char16_t folded)
{
    const uint8_t weight = UnitWeight(folded);
    return weight >= 4 ? kDigit : weight >= 2 ? kLetter : kOther;
}

struct Wanted {
    // Stems alone when the text has at most this many words.
    size_t wordsUpTo;
    bool charPairs;
    bool chars;
};

void Tokens(std::u16string_view text, Wanted wanted, std::vector<uint64_t>& tokens, std::vector<uint64_t>& characterTokens)
{
    // Each word's stem, and its last units when it is longer than its stem.
    thread_local std::vector<uint64_t> stems;
    thread_local std::vector<uint64_t> endings;
    stems.clear();
    endings.clear();
    uint64_t stem = 0;
    size_t wordStart = 0;
    UnitClass current = kOther;
    char16_t previous = 0;
    bool afterFirst = false;
    const auto endWord = [&](size_t end) {
        if (current == kOther)
            return;
        stems.push_back(Mix(stem));
        if (end - wordStart > kStemUnits) {
            uint64_t ending = kWordEnding;
            for (size_t i = end - kStemUnits; i < end; ++i)
                ending = ending * kStep + FoldedUnit(text[i]) + 1;
            endings.push_back(Mix(ending));
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // CR LF is one line break, as the score takes it.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        const char16_t unit = FoldedUnit(text[i]);
        const UnitClass unitClass = ClassOf(unit);
        if (unitClass != current) {
            endWord(i);
            current = unitClass;
            stem = 0;
            wordStart = i;
        }
        if (unitClass != kOther && i - wordStart < kStemUnits)
            stem = stem * kStep + unit + 1;
        if (wanted.chars)
            characterTokens.push_back(Mix(kChar + unit));
        if (wanted.charPairs && afterFirst)
            characterTokens.push_back(Mix(kCharPair + (uint64_t(previous) << 16 | unit)));
        previous = unit;
        afterFirst = true;
    }
    endWord(text.size());
    for (size_t word = 1; word < stems.size(); ++word)
        tokens.push_back(Mix(kWordPair + stems[word - 1] * 31 + stems[word]));
    if (stems.size() <= wanted.wordsUpTo) {
        for (uint64_t word : stems)
            tokens.push_back(Mix(kWord + word));
        tokens.insert(tokens.end(), endings.begin(), endings.end());
    }
    // A text without words still meets the others without words.
    if (stems.empty())
        tokens.push_back(Mix(kWord));
}

} // namespace

void IndexTokens(std::u16string_view text, uint32_t weight, std::vector<uint64_t>& tokens)
{
    Tokens(text, {kFewWords, weight <= kShortTextWeight, weight <= kTinyTextWeight}, tokens, tokens);
}

void LookUpTokens(std::u16string_view text, uint32_t lightest, std::vector<uint64_t>& wordTokens,
                  std::vector<uint64_t>& characterTokens)
{
    Tokens(text, {SIZE_MAX, lightest <= kShortTextWeight, lightest <= kTinyTextWeight}, wordTokens, characterTokens);
}
