#include "model/checks/SpellingCheck.h"

#include "model/glossary/TermWords.h"
#include "model/language/LanguageGuess.h"
#include "model/language/SpellDictionary.h"
#include "model/language/WordStems.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
};

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

bool IsApostrophe(char16_t c)
{
    return c == u'\'' || c == u'\u2019';
}

// The words of text as Hunspell takes them: the glossary's words outside codes, an apostrophe
// between two of them joining them ("don't", "д'Артаньян"). words is where they are split into.
template <class Word>
void ForEachWord(std::u16string_view text, std::vector<TermWord>& words, Word&& word)
{
    SplitWords(text, words);
    for (size_t i = 0; i < words.size(); ++i) {
        const size_t start = words[i].start;
        size_t end = start + words[i].length;
        while (i + 1 < words.size() && end + 1 == words[i + 1].start && IsApostrophe(text[end])) {
            ++i;
            end = words[i].start + words[i].length;
        }
        if (!word(text.substr(start, end - start)))
            return;
    }
}

// The words a thread judged last, in front of the shared memory, so that a word met again takes
// no lock: two threads reading one lock would pass its cache line to and fro at every word.
// Owners are numbered and never reused, so an entry of a memory since forgotten never matches.
struct Recent {
    uint64_t owner = 0;
    std::u16string_view word;
    bool known = false;
};
constexpr size_t kRecentWords = 2048;
std::atomic<uint64_t> gOwners = 0;

bool HasDigit(std::u16string_view word)
{
    return std::ranges::any_of(word, [](char16_t c) { return QChar::isNumber(c); });
}

} // namespace

std::optional<std::string> LanguageOfTranslations(const TItem& root, const ReferenceMatch* match)
{
    LanguageGuess guess;
    if (match) {
        // Untranslated texts are in the reference's language.
        match->ForEachTranslated([&guess](const TItem& record, const TItem&) {
            if (!guess.Enough())
                guess.Add(record.FText.View());
        });
        return guess.Language();
    }
    std::vector<const TItem*> pending{&root};
    while (!pending.empty() && !guess.Enough()) {
        const TItem* item = pending.back();
        pending.pop_back();
        guess.Add(item->FText.View());
        for (const TItem* child : item->Children())
            pending.push_back(child);
    }
    return guess.Language();
}

struct SpellingCheck::Cache {
    uint64_t owner = ++gOwners;
    std::unique_ptr<SpellDictionary> dictionary;
    std::unordered_set<std::u16string, ViewHash, std::equal_to<>> personal;
    // Hunspell serves one thread at a time.
    std::mutex spelling;
    std::shared_mutex lock;
    std::unordered_map<std::u16string, bool, ViewHash, std::equal_to<>> known;
};

SpellingCheck::SpellingCheck(std::unique_ptr<SpellDictionary> dictionary,
                             const std::vector<std::u16string>& personalWords)
    : fCache(std::make_unique<Cache>())
{
    fCache->dictionary = std::move(dictionary);
    fCache->personal.insert(personalWords.begin(), personalWords.end());
}

SpellingCheck::~SpellingCheck() = default;

void SpellingCheck::SetPersonalWords(const std::vector<std::u16string>& personalWords)
{
    fCache->personal = {personalWords.begin(), personalWords.end()};
    fCache->known.clear();
    fCache->owner = ++gOwners;
}

bool SpellingCheck::Known(std::u16string_view word) const
{
    Cache& cache = *fCache;
    const size_t hash = ViewHash()(word);
    thread_local std::array<Recent, kRecentWords> recent;
    Recent& place = recent[hash % kRecentWords];
    if (place.owner == cache.owner && place.word == word)
        return place.known;
    {
        const std::shared_lock reading(cache.lock);
        const auto found = cache.known.find(word);
        if (found != cache.known.end()) {
            // The map's nodes never move: the word it holds outlives the entry.
            place = {cache.owner, found->first, found->second};
            return found->second;
        }
    }
    const QString text = ToQString(word);
    // A letter of a script the dictionary is not for makes the word foreign to it.
    const bool foreign = std::ranges::any_of(
        text, [&cache](QChar c) { return c.isLetter() && !cache.dictionary->Covers(c.script()); });
    bool known = true;
    if (!foreign && !cache.personal.contains(word)) {
        const std::lock_guard guard(cache.spelling);
        // A word the dictionary's encoding cannot hold is no word it can judge.
        known = cache.dictionary->Spell(text).value_or(true);
    }
    const std::unique_lock writing(cache.lock);
    cache.known.try_emplace(std::u16string(word), known);
    return known;
}

template <class Unknown>
void SpellingCheck::ForEachUnknown(std::u16string_view text, std::optional<std::u16string_view> reference,
                                   Unknown&& unknown) const
{
    // The reference's words are gathered only for a text with an unknown word: most have none.
    std::optional<std::vector<std::u16string>> referenceWords;
    thread_local std::vector<TermWord> words;
    ForEachWord(text, words, [&](std::u16string_view word) {
        if (HasDigit(word) || Known(word))
            return true;
        if (reference && !referenceWords) {
            referenceWords.emplace();
            // Split apart from the text's words, which are still being walked.
            std::vector<TermWord> theirWords;
            ForEachWord(*reference, theirWords, [&](std::u16string_view theirs) {
                referenceWords->push_back(FoldedWord(theirs));
                return true;
            });
        }
        if (referenceWords && std::ranges::find(*referenceWords, FoldedWord(word)) != referenceWords->end())
            return true;
        return unknown(word);
    });
}

std::vector<std::u16string> SpellingCheck::UnknownWords(std::u16string_view text,
                                                        std::optional<std::u16string_view> reference) const
{
    std::vector<std::u16string> words;
    ForEachUnknown(text, reference, [&words](std::u16string_view word) {
        if (std::ranges::find(words, word) == words.end())
            words.emplace_back(word);
        return true;
    });
    return words;
}

bool SpellingCheck::HasUnknownWords(std::u16string_view text, std::optional<std::u16string_view> reference) const
{
    bool found = false;
    ForEachUnknown(text, reference, [&found](std::u16string_view) { return !(found = true); });
    return found;
}
