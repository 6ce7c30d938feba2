#include "model/glossary/TermFinder.h"

#include "model/glossary/TermWords.h"
#include "model/language/WordStems.h"

#include <algorithm>
#include <span>
#include <unordered_map>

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
    // The terms by each key of their first word.
    std::unordered_map<uint32_t, std::vector<uint32_t>> byFirstKey;

    // Whether the term's words after its first match the text's words from first on.
    bool Rest(const Term& term, const std::vector<TermWord>& words, const std::vector<Keys>& keys, size_t first) const
    {
        if (first + term.words > words.size())
            return false;
        for (uint32_t k = 1; k < term.words; ++k) {
            if (!words[first + k].followsClosely || !SameWord(keys[first + k], wordKeys[term.firstWord + k]))
                return false;
        }
        return true;
    }
};

TermFinder::TermFinder(const Glossary& glossary, const WordStems& stems)
    : fIndex(std::make_unique<Index>(Index{stems, {}, {}, {}}))
{
    Index& index = *fIndex;
    std::vector<TermWord> words;
    for (uint32_t entry = 0; entry < glossary.entries.size(); ++entry) {
        const std::u16string_view term = glossary.entries[entry].term;
        SplitWords(term, words);
        if (words.empty())
            continue;
        const uint32_t termIndex = uint32_t(index.terms.size());
        index.terms.push_back({entry, uint32_t(index.wordKeys.size()), uint32_t(words.size())});
        for (const TermWord& word : words)
            index.wordKeys.push_back(stems.KeysOf(term.substr(word.start, word.length)));
        for (const uint32_t key : index.wordKeys[index.terms.back().firstWord])
            index.byFirstKey[key].push_back(termIndex);
    }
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

    std::vector<Found> found;
    for (size_t i = 0; i < words.size(); ++i) {
        for (const uint32_t key : keys[i]) {
            const auto terms = index.byFirstKey.find(key);
            if (terms == index.byFirstKey.end())
                continue;
            for (const uint32_t t : terms->second) {
                const Index::Term& term = index.terms[t];
                if (!index.Rest(term, words, keys, i))
                    continue;
                const TermWord& last = words[i + term.words - 1];
                found.push_back({term.entry, i, term.words, words[i].start, last.start + last.length - words[i].start});
            }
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
    std::vector<bool> taken(words.size());
    std::vector<TermHit> hits;
    for (const Found& candidate : found) {
        const auto span = taken.begin() + std::ptrdiff_t(candidate.firstWord);
        if (std::any_of(span, span + std::ptrdiff_t(candidate.words), [](bool t) { return t; }))
            continue;
        std::fill(span, span + std::ptrdiff_t(candidate.words), true);
        hits.push_back({candidate.entry, candidate.start, candidate.length});
    }
    std::ranges::sort(hits, {}, &TermHit::start);
    return hits;
}
