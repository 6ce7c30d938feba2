// The words of a translation its language's Hunspell dictionary does not know. Not flagged: a word
// of the user's personal list, a word the record's reference text holds too (a name kept as it
// is), a word with a digit ("x86", "3D"), what stands inside a code, and a word in letters the
// dictionary is not for. Each distinct word is looked up once and remembered: safe to use from
// several threads at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ReferenceMatch;
class SpellDictionary;
class TItem;

// The language the translations below root are in: guessed from the texts match finds translated,
// from all texts without a match (nullptr). Nothing when they hold no letters.
std::optional<std::string> LanguageOfTranslations(const TItem& root, const ReferenceMatch* match);

class SpellingCheck {
public:
    SpellingCheck(std::unique_ptr<SpellDictionary> dictionary, const std::vector<std::u16string>& personalWords);
    ~SpellingCheck();

    // Another personal list, read again: the words judged so far are judged anew. Not while
    // another thread checks.
    void SetPersonalWords(const std::vector<std::u16string>& personalWords);

    // The unknown words of text, each once, in order of first use.
    std::vector<std::u16string> UnknownWords(std::u16string_view text, std::optional<std::u16string_view> reference) const;
    bool HasUnknownWords(std::u16string_view text, std::optional<std::u16string_view> reference) const;

private:
    struct Cache;

    // Calls unknown(word) for each unknown word of text until it returns false.
    template <class Unknown>
    void ForEachUnknown(std::u16string_view text, std::optional<std::u16string_view> reference, Unknown&& unknown) const;
    bool Known(std::u16string_view word) const;

    std::unique_ptr<Cache> fCache;
};
