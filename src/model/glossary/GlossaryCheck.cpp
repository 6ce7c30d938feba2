/*
 * Tells which glossary terms found in a source text have none of their translations in the
 * translated text. The constructor cuts each translation into words once and keeps their keys,
 * grouped by folded term. Missing then takes the source's terms from the finder, cuts the
 * translated text the same way and compares keys word by word. What the constructor builds is only
 * read afterwards, and the working buffers are one per thread, so threads can share one check.
 */
#include "model/glossary/GlossaryCheck.h"

#include "model/glossary/TermWords.h"
#include "model/language/WordStems.h"

#include <algorithm>
#include <span>
#include <string>
#include <unordered_map>

namespace {

using Keys = std::span<const uint32_t>;

// One translation of a term, as the translation's words must hold it.
struct Expected {
    // Spans own nothing: the keys that KeysOf returned must stay in place for as long as these are
    // kept.
    std::vector<Keys> words;
    // For a translation without words ("—", "10"): its folded text, found as it is.
    std::u16string folded;
};

struct TranslationWords {
    std::u16string_view text;
    std::vector<TermWord> words;
    std::vector<Keys> keys;
};

// Whether the translation holds the expected words in a row, each in any of its forms.
bool Holds(const TranslationWords& translation, const Expected& expected)
{
    if (expected.words.empty())
        return FoldedWord(translation.text).find(expected.folded) != std::u16string::npos;
    const size_t count = expected.words.size();
    // count is at least 1 here. With 5 words and 2 expected, i runs from 0 to 3; with fewer words
    // than expected the loop never runs.
    for (size_t i = 0; i + count <= translation.words.size(); ++i) {
        size_t k = 0;
        // The first word may follow anything; a later one must follow closely, so a comma within
        // the run breaks the match.
        while (k < count && (k == 0 || translation.words[i + k].followsClosely)
               && SameWord(translation.keys[i + k], expected.words[k]))
            ++k;
        if (k == count)
            return true;
    }
    return false;
}

} // namespace

struct GlossaryCheck::Translations {
    // Entries of one term (from two files, say) share their translations: any of them counts.
    std::vector<uint32_t> termOfEntry;
    // Indexed by the numbers in termOfEntry, which runs parallel to the glossary's entries.
    std::vector<std::vector<Expected>> ofTerm;
};

// The finder is built from the members because the parameters are already moved from; this needs
// fGlossary and fSourceStems declared before fFinder.
GlossaryCheck::GlossaryCheck(std::shared_ptr<const Glossary> glossary, std::shared_ptr<const WordStems> sourceStems,
                             std::shared_ptr<const WordStems> targetStems)
    : fGlossary(std::move(glossary))
    , fSourceStems(std::move(sourceStems))
    , fTargetStems(std::move(targetStems))
    , fFinder(std::make_unique<TermFinder>(*fGlossary, *fSourceStems))
    , fTranslations(std::make_unique<Translations>())
{
    std::unordered_map<std::u16string, uint32_t> terms;
    std::vector<TermWord> words;
    for (const GlossaryEntry& entry : fGlossary->entries) {
        // The size is taken before the insertion, so a new term gets the next free number, which
        // is also its place in ofTerm.
        const auto [term, added] = terms.try_emplace(FoldedWord(entry.term), uint32_t(terms.size()));
        fTranslations->termOfEntry.push_back(term->second);
        if (added)
            fTranslations->ofTerm.emplace_back();
        std::vector<Expected>& expected = fTranslations->ofTerm[term->second];
        for (const std::u16string& translation : entry.translations) {
            SplitWords(translation, words);
            Expected& one = expected.emplace_back();
            if (words.empty())
                one.folded = FoldedWord(translation);
            for (const TermWord& word : words)
                one.words.push_back(fTargetStems->KeysOf(std::u16string_view(translation).substr(word.start, word.length)));
        }
    }
}

// Defined here, where Translations is complete, as unique_ptr needs to delete it.
GlossaryCheck::~GlossaryCheck() = default;

std::vector<TermHit> GlossaryCheck::Missing(std::u16string_view source, std::u16string_view translation) const
{
    std::vector<TermHit> hits = fFinder->Find(source);
    if (hits.empty())
        return hits;
    thread_local TranslationWords words;
    // This view outlives the call in the thread's buffer, but is set anew before each use.
    words.text = translation;
    SplitWords(translation, words.words);
    words.keys.clear();
    for (const TermWord& word : words.words)
        words.keys.push_back(fTargetStems->KeysOf(translation.substr(word.start, word.length)));

    thread_local std::vector<uint32_t> seen;
    seen.clear();
    std::vector<TermHit> missing;
    for (const TermHit& hit : hits) {
        const uint32_t term = fTranslations->termOfEntry[hit.entry];
        if (std::ranges::find(seen, term) != seen.end())
            continue;
        // Marked before the comparison, so a term standing three times in the source is compared
        // once and reported at its first place at most.
        seen.push_back(term);
        const std::vector<Expected>& expected = fTranslations->ofTerm[term];
        if (std::ranges::none_of(expected, [&](const Expected& one) { return Holds(words, one); }))
            missing.push_back(hit);
    }
    return missing;
}
