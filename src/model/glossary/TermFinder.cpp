#include "model/glossary/TermFinder.h"

#include "model/glossary/KeyedTerms.h"
#include "model/glossary/TermWords.h"
#include "model/language/WordStems.h"

#include <algorithm>
#include <span>

namespace {

using Keys = std::span<const uint32_t>;

struct Found {
    uint32_t entry;
    // The words it spans, and the code units.
    size_t firstWord;
    size_t words;
    size_t start;
    size_t length;
};

} // namespace

struct TermFinder::Index {
    struct Term {
        uint32_t entry;
        // The keys of its words are wordKeys[firstWord] on.
        uint32_t firstWord;
        uint32_t words;
    };
    const WordStems& stems;
    std::vector<Term> terms;
    std::vector<Keys> wordKeys;
    // The terms of one word by each of its keys; those of more by each pair of keys of their first
    // two words, so that a common first word ("звёздный") brings only the terms that go on as the
    // text does. byKey marks the keys that begin a longer term with kBeginsLonger, so that the
    // pairs are looked up only after such a word.
    static constexpr uint32_t kBeginsLonger = UINT32_MAX;
    KeyedTerms byKey;
    KeyedTerms byKeyPair;

    static uint64_t Pair(uint32_t first, uint32_t second) { return uint64_t(first) << 32 | second; }

    // Whether the term's words after its first two match the text's words from first on.
    bool Rest(const Term& term, const std::vector<TermWord>& words, const std::vector<Keys>& keys, size_t first) const
    {
        if (first + term.words > words.size())
            return false;
        for (uint32_t k = 2; k < term.words; ++k) {
            if (!words[first + k].followsClosely || !SameWord(keys[first + k], wordKeys[term.firstWord + k]))
                return false;
        }
        return true;
    }
};

TermFinder::TermFinder(const Glossary& glossary, const WordStems& stems)
    : fIndex(std::make_unique<Index>(Index{stems, {}, {}, {}, {}}))
{
    Index& index = *fIndex;
    std::vector<TermWord> words;
    std::vector<std::pair<uint64_t, uint32_t>> byKey;
    std::vector<std::pair<uint64_t, uint32_t>> byKeyPair;
    for (uint32_t entry = 0; entry < glossary.entries.size(); ++entry) {
        const std::u16string_view term = glossary.entries[entry].term;
        SplitWords(term, words);
        if (words.empty())
            continue;
        const uint32_t termIndex = uint32_t(index.terms.size());
        const uint32_t firstWord = uint32_t(index.wordKeys.size());
        index.terms.push_back({entry, firstWord, uint32_t(words.size())});
        for (const TermWord& word : words)
            index.wordKeys.push_back(stems.KeysOf(term.substr(word.start, word.length)));
        for (const uint32_t key : index.wordKeys[firstWord]) {
            byKey.emplace_back(key, words.size() == 1 ? termIndex : Index::kBeginsLonger);
            for (const uint32_t second : words.size() > 1 ? index.wordKeys[firstWord + 1] : Keys())
                byKeyPair.emplace_back(Index::Pair(key, second), termIndex);
        }
    }
    index.byKey = KeyedTerms(std::move(byKey));
    index.byKeyPair = KeyedTerms(std::move(byKeyPair));
}

TermFinder::~TermFinder() = default;

std::vector<TermHit> TermFinder::Find(std::u16string_view text) const
{
    const Index& index = *fIndex;
    thread_local std::vector<TermWord> words;
    thread_local std::vector<Keys> keys;
    SplitWords(text, words);
    keys.clear();
    for (const TermWord& word : words)
        keys.push_back(index.stems.KeysOf(text.substr(word.start, word.length)));

    thread_local std::vector<Found> found;
    found.clear();
    const auto add = [&](std::span<const uint32_t> terms, size_t i) {
        for (const uint32_t t : terms) {
            if (t == Index::kBeginsLonger)
                continue;
            const Index::Term& term = index.terms[t];
            if (!index.Rest(term, words, keys, i))
                continue;
            const TermWord& last = words[i + term.words - 1];
            found.push_back({term.entry, i, term.words, words[i].start, last.start + last.length - words[i].start});
        }
    };
    for (size_t i = 0; i < words.size(); ++i) {
        bool beginsLonger = false;
        for (const uint32_t key : keys[i]) {
            const std::span<const uint32_t> terms = index.byKey.Find(key);
            add(terms, i);
            beginsLonger = beginsLonger || (!terms.empty() && terms.back() == Index::kBeginsLonger);
        }
        if (!beginsLonger || i + 1 == words.size() || !words[i + 1].followsClosely)
            continue;
        for (const uint32_t key : keys[i]) {
            for (const uint32_t second : keys[i + 1])
                add(index.byKeyPair.Find(Index::Pair(key, second)), i);
        }
    }
    if (found.empty())
        return {};

    // The longer of two that overlap, then the first in the text, then the first in the glossary.
    std::ranges::sort(found, [](const Found& a, const Found& b) {
        if (a.length != b.length)
            return a.length > b.length;
        return a.start != b.start ? a.start < b.start : a.entry < b.entry;
    });
    thread_local std::vector<char> taken;
    taken.assign(words.size(), false);
    std::vector<TermHit> hits;
    for (const Found& candidate : found) {
        const auto span = taken.begin() + std::ptrdiff_t(candidate.firstWord);
        if (std::any_of(span, span + std::ptrdiff_t(candidate.words), [](char t) { return t; }))
            continue;
        std::fill(span, span + std::ptrdiff_t(candidate.words), true);
        hits.push_back({candidate.entry, candidate.start, candidate.length});
    }
    std::ranges::sort(hits, {}, &TermHit::start);
    return hits;
}
