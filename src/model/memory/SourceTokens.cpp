#include "model/memory/SourceTokens.h"

#include "model/memory/ComparedText.h"

#include <algorithm>
#include <cstdint>

namespace {

// Long enough to tell most words apart, short enough that Russian endings fall off.
constexpr size_t kStemUnits = 5;
// Texts up to this weight (ComparedText's) are indexed by their characters in pairs as well, and
// up to the second one by their characters one by one.
constexpr uint32_t kShortTextWeight = 40;
constexpr uint32_t kTinyTextWeight = 12;
// Texts of up to this many words are indexed by their stems alone too, and by all their pairs.
constexpr size_t kFewWords = 10;

// Seeds that keep the kinds of token apart.
enum Kind : uint64_t {
    kWordPair = 0x9E3779B97F4A7C15ull,
    kWord = 0xC2B2AE3D27D4EB4Full,
    kCharPair = 0x165667B19E3779F9ull,
    kChar = 0x27D4EB2F165667C5ull,
    kWordEnding = 0x85EBCA77C2B2AE63ull,
};
// The multiplier of a stem's running hash (FNV's prime).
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

struct Wanted {
    // Stems and endings alone when the text has at most this many words.
    size_t wordsUpTo;
    // Only every other pair of words, chosen by its hash, when it has more: a text near a long one
    // still shares half of its many pairs.
    size_t allPairsUpTo;
    // Characters in pairs, and one by one, when the text weighs at most this.
    uint32_t characterPairsUpTo;
    uint32_t charactersUpTo;
};

// Appends the pairs of text's characters, and with chars its characters, as the score sees them.
void CharacterTokens(std::u16string_view text, bool chars, std::vector<uint64_t>& tokens)
{
    const UnitTables& tables = TheUnitTables();
    char16_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        const char16_t unit = tables.folded[text[i]];
        if (chars)
            tokens.push_back(Mix(kChar + unit));
        if (i > 0)
            tokens.push_back(Mix(kCharPair + (uint64_t(previous) << 16 | unit)));
        previous = unit;
    }
}

// Appends text's tokens and returns its weight.
uint32_t Tokens(std::u16string_view text, Wanted wanted, std::vector<uint64_t>& tokens,
                std::vector<uint64_t>& characterTokens)
{
    struct Word {
        uint64_t stem;
        size_t end;
        size_t length;
    };
    thread_local std::vector<Word> words;
    words.clear();
    const UnitTables& tables = TheUnitTables();
    const size_t size = text.size();
    uint32_t weight = 0;
    for (size_t i = 0; i < size;) {
        const uint8_t wordWeight = tables.weight[text[i]];
        // CR LF is one line break, as the score takes it.
        if (wordWeight == 1) {
            weight += text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n' ? 0 : 1;
            ++i;
            continue;
        }
        // A word: a run of letters (weight 2) or of digits (4).
        const size_t start = i;
        while (i < size && tables.weight[text[i]] == wordWeight)
            ++i;
        uint64_t stem = 0;
        for (size_t j = start; j < std::min(i, start + kStemUnits); ++j)
            stem = stem * kStep + tables.folded[text[j]] + 1;
        weight += uint32_t(i - start) * wordWeight;
        words.push_back({Mix(stem), i, i - start});
    }

    const bool allPairs = words.size() <= wanted.allPairsUpTo;
    for (size_t word = 1; word < words.size(); ++word) {
        const uint64_t pair = Mix(kWordPair + words[word - 1].stem * 31 + words[word].stem);
        if (allPairs || pair % 2 == 0)
            tokens.push_back(pair);
    }
    if (words.size() <= wanted.wordsUpTo) {
        for (const Word& word : words) {
            tokens.push_back(Mix(kWord + word.stem));
            if (word.length <= kStemUnits)
                continue;
            uint64_t ending = kWordEnding;
            for (size_t i = word.end - kStemUnits; i < word.end; ++i)
                ending = ending * kStep + tables.folded[text[i]] + 1;
            tokens.push_back(Mix(ending));
        }
    }
    // A text without words still meets the others without words.
    if (words.empty())
        tokens.push_back(Mix(kWord));
    if (weight <= wanted.characterPairsUpTo)
        CharacterTokens(text, weight <= wanted.charactersUpTo, characterTokens);
    return weight;
}

} // namespace
uint32_t IndexTokens(std::u16string_view text, std::vector<uint64_t>& tokens)
{
    return Tokens(text, {kFewWords, kFewWords, kShortTextWeight, kTinyTextWeight}, tokens, tokens);
}

void LookUpTokens(std::u16string_view text, uint32_t lightest, std::vector<uint64_t>& wordTokens,
                  std::vector<uint64_t>& characterTokens)
{
    const auto upTo = [lightest](uint32_t most) { return lightest <= most ? UINT32_MAX : 0; };
    Tokens(text, {SIZE_MAX, SIZE_MAX, upTo(kShortTextWeight), upTo(kTinyTextWeight)}, wordTokens, characterTokens);
}
