#include "model/checks/WordChecks.h"

#include "model/checks/TextCodes.h"

#include <QChar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Text = std::u16string_view;

bool IsWordUnit(char16_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

struct Word {
    size_t start;
    size_t end;
    // A number is no word: "1 1" and "x 2 2" are as meant.
    bool number;
};

// Calls word(Word) for every run of letters and digits, left to right; a hyphen or an apostrophe
// between two of them belongs to the run, so "что-то то" holds no word twice.
template <class Visit>
void ForEachWord(Text text, Visit&& word)
{
    for (size_t i = 0; i < text.size();) {
        if (!IsWordUnit(text[i])) {
            ++i;
            continue;
        }
        Word found{i, i, false};
        while (i < text.size()) {
            if (IsWordUnit(text[i])) {
                found.number |= IsDigit(text[i]);
                ++i;
                continue;
            }
            const bool joiner = text[i] == u'-' || text[i] == u'\'' || text[i] == u'’';
            if (!joiner || i + 1 >= text.size() || !IsWordUnit(text[i + 1]))
                break;
            ++i;
        }
        found.end = i;
        word(found);
    }
}

// Only blanks that keep to one line may part a word from its double.
bool OnlySpaces(Text gap)
{
    for (const char16_t c : gap) {
        if (c != u' ' && c != u'\t' && c != u'\u00A0' && c != u'\u202F')
            return false;
    }
    return true;
}

bool SameFolded(Text a, Text b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && QChar::toCaseFolded(a[i]) != QChar::toCaseFolded(b[i]))
            return false;
    }
    return true;
}

// Calls doubled(word) for the second of every word right after itself; it returns false to stop.
template <class Visit>
void ForEachDouble(Text text, Visit&& doubled)
{
    std::optional<Word> previous;
    bool going = true;
    ForEachWord(text, [&](const Word& word) {
        if (!going)
            return;
        if (previous && !word.number && !previous->number
            && OnlySpaces(text.substr(previous->end, word.start - previous->end))
            && SameFolded(text.substr(previous->start, previous->end - previous->start),
                          text.substr(word.start, word.end - word.start)))
            going = doubled(text.substr(word.start, word.end - word.start), word.start);
        previous = word;
    });
}

std::vector<Text> Doubles(Text text)
{
    std::vector<Text> doubles;
    ForEachDouble(text, [&](Text word, size_t) {
        doubles.push_back(word);
        return true;
    });
    return doubles;
}

size_t LineAt(Text text, size_t at)
{
    size_t line = 1;
    for (size_t i = 0; i < at; ++i)
        line += text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
    return line;
}

bool IsLeadingMark(char16_t c)
{
    return Text(u" \t\r\n\u00A0\u202F\"'«»„“”‘’‚‹›([{-‐‑‒–—―").find(c) != Text::npos;
}

// The case of a text's first letter past blanks, quotes, brackets and dashes: 1 for upper case,
// -1 for lower; 0 where the text starts with something else (a digit, a code, a mark) or with a
// letter without case. letter receives it.
int StartCase(Text text, char16_t& letter)
{
    size_t at = 0;
    bool codeBefore = false;
    while (at < text.size() && IsLeadingMark(text[at]))
        codeBefore |= MayOpenCode(text[at++]);
    if (at == text.size())
        return 0;
    letter = text[at];
    const int letterCase = QChar::isUpper(letter) ? 1 : QChar::isLower(letter) ? -1 : 0;
    // "{name} said": the letter is a code's, which no translation changes.
    if (letterCase != 0 && codeBefore) {
        bool inCode = false;
        FindCodes(text, [&](CodeSpan code) { inCode |= code.start <= at; });
        return inCode ? 0 : letterCase;
    }
    return letterCase;
}

enum Script : uint8_t { kNoScript, kLatin, kCyrillic };

Script ScriptOf(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return kLatin;
    if (c < 0xC0)
        return kNoScript;
    if (c <= 0x24F)
        return c == 0xD7 || c == 0xF7 ? kNoScript : kLatin;
    return c >= 0x400 && c <= 0x52F ? kCyrillic : kNoScript;
}

// The script of a mixed word's stray letters: the one with fewer letters in the word, else in the
// whole text ("10kм" in a Russian text), else the one the word does not start in.
Script Stray(size_t latin, size_t cyrillic, Text text, Text word)
{
    if (latin == cyrillic) {
        latin = cyrillic = 0;
        for (const char16_t c : text) {
            latin += ScriptOf(c) == kLatin;
            cyrillic += ScriptOf(c) == kCyrillic;
        }
    }
    if (latin == cyrillic)
        return ScriptOf(word[0]) == kLatin ? kCyrillic : kLatin;
    return latin < cyrillic ? kLatin : kCyrillic;
}

// The first word of text[from, to) with letters of both scripts. A word is a run of letters: a
// hyphen parts "Wi-Fi-роутер" into words of one script each.
std::optional<Text> FirstMixedWord(Text text, size_t from, size_t to)
{
    for (size_t i = from; i < to;) {
        if (!QChar::isLetter(text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        bool scripts[3] = {};
        for (; i < to && (QChar::isLetter(text[i]) || QChar::isMark(text[i])); ++i)
            scripts[ScriptOf(text[i])] = true;
        if (scripts[kLatin] && scripts[kCyrillic])
            return text.substr(start, i - start);
    }
    return std::nullopt;
}

} // namespace

bool DoubledWord(Text text, std::optional<Text> reference, Finding* finding)
{
    struct Double {
        Text word;
        size_t at;
    };
    std::vector<Double> doubles;
    ForEachDouble(text, [&](Text word, size_t at) {
        doubles.push_back({word, at});
        return true;
    });
    if (doubles.empty())
        return false;
    // Each doubling of the reference's ("Bye bye", "No no") makes one of the text's as meant: one
    // of the same word first, else the first left, since a translation doubles its own word.
    std::vector<Text> excuses = reference ? Doubles(*reference) : std::vector<Text>();
    std::vector<Double> left;
    for (const Double& doubled : doubles) {
        const auto same = std::ranges::find_if(excuses, [&](Text word) { return SameFolded(word, doubled.word); });
        if (same == excuses.end())
            left.push_back(doubled);
        else
            excuses.erase(same);
    }
    if (left.size() <= excuses.size())
        return false;
    const Double& first = left[excuses.size()];
    if (finding) {
        finding->found = {std::u16string(first.word)};
        finding->line = LineAt(text, first.at);
    }
    return true;
}

bool StartCaseDiffers(Text text, Text reference, Finding* finding)
{
    char16_t ours = 0;
    char16_t theirs = 0;
    const int textCase = StartCase(text, ours);
    if (textCase == 0)
        return false;
    const int referenceCase = StartCase(reference, theirs);
    if (referenceCase == 0 || referenceCase == textCase)
        return false;
    if (finding) {
        finding->found = {std::u16string(1, ours)};
        finding->expected = {std::u16string(1, theirs)};
    }
    return true;
}

bool MixedScript(Text text, Finding* finding)
{
    std::optional<Text> mixed = FirstMixedWord(text, 0, text.size());
    // A code's letters are no word's ("%dх", "%sа"): look again between the codes.
    if (mixed && std::ranges::any_of(text, MayOpenCode)) {
        mixed.reset();
        size_t from = 0;
        FindCodes(text, [&](CodeSpan code) {
            if (!mixed)
                mixed = FirstMixedWord(text, from, code.start);
            from = code.start + code.size;
        });
        if (!mixed)
            mixed = FirstMixedWord(text, from, text.size());
    }
    if (!mixed)
        return false;
    if (finding) {
        const Text word = *mixed;
        size_t counts[3] = {};
        for (const char16_t c : word)
            ++counts[ScriptOf(c)];
        const Script stray = Stray(counts[kLatin], counts[kCyrillic], text, word);
        size_t at = 0;
        while (ScriptOf(word[at]) != stray)
            ++at;
        finding->found = {std::u16string(1, word[at]), std::u16string(word)};
        finding->count = at + 1;
    }
    return true;
}
