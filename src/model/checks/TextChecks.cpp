#include "model/checks/TextChecks.h"

#include "model/checks/CharacterCoverage.h"
#include "model/checks/CharacterSet.h"
#include "model/checks/NumberWords.h"
#include "model/checks/SpellingCheck.h"
#include "model/checks/TextCodes.h"
#include "model/checks/TranslationCensus.h"
#include "model/checks/WordChecks.h"
#include "model/glossary/GlossaryCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

using Text = std::u16string_view;

// What one look at every unit of a text tells, so that each check need not read the text again.
struct Scan {
    bool loneCr = false;
    bool loneLf = false;
    bool doubleSpace = false;
    bool digits = false;
    bool codes = false;
    bool brackets = false;
    size_t lines = 1;
    // In characters: a surrogate pair is one.
    size_t longestLine = 0;
};

// The classes of code units a scan tells apart; most units are of none.
enum UnitClass : uint8_t {
    kPlain = 0,
    kCr = 1,
    kLf = 2,
    kSpace = 4,
    kDigit = 8,
    kCodeOpener = 16,
    kBracket = 32,
    kLowSurrogate = 64,
};

constexpr Text kOpening = u"([{«„";
constexpr Text kClosing = u")]}»“";

const std::array<uint8_t, 0x10000>& UnitClasses()
{
    static const std::array<uint8_t, 0x10000> classes = [] {
        std::array<uint8_t, 0x10000> table{};
        table[u'\r'] = kCr;
        table[u'\n'] = kLf;
        table[u' '] = kSpace;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            table[digit] = kDigit;
        for (size_t unit = 0; unit < 0x80; ++unit)
            table[unit] |= MayOpenCode(char16_t(unit)) ? kCodeOpener : 0;
        for (const Text units : {kOpening, kClosing, Text(u"\"")}) {
            for (const char16_t unit : units)
                table[unit] |= kBracket;
        }
        for (size_t unit = 0xDC00; unit <= 0xDFFF; ++unit)
            table[unit] = kLowSurrogate;
        return table;
    }();
    return classes;
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

Scan ScanOf(Text text)
{
    const std::array<uint8_t, 0x10000>& classes = UnitClasses();
    Scan scan;
    size_t line = 0;
    bool space = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t unit = classes[text[i]];
        if (unit == kPlain) {
            ++line;
            space = false;
            continue;
        }
        scan.doubleSpace |= space && (unit & kSpace);
        space = (unit & kSpace) != 0;
        scan.digits |= (unit & kDigit) != 0;
        scan.codes |= (unit & kCodeOpener) != 0;
        scan.brackets |= (unit & kBracket) != 0;
        if (unit & (kCr | kLf)) {
            const bool pair = (unit & kCr) && i + 1 < text.size() && text[i + 1] == u'\n';
            scan.loneCr |= (unit & kCr) && !pair;
            scan.loneLf |= (unit & kLf) != 0;
            i += pair ? 1 : 0;
            scan.longestLine = std::max(scan.longestLine, line);
            ++scan.lines;
            line = 0;
            continue;
        }
        // The low half of a pair was counted with its high half.
        line += (unit & kLowSurrogate) && i > 0 && IsHighSurrogate(text[i - 1]) ? 0 : 1;
    }
    scan.longestLine = std::max(scan.longestLine, line);
    return scan;
}

struct Input {
    Text text;
    std::optional<Text> reference;
    const CheckContext& context;
    const void* record;
    // Most texts of a previous release are as they were: one scan serves both.
    bool asReference = reference && *reference == text;
    Scan scan = ScanOf(text);
    Scan referenceScan = asReference ? scan : reference ? ScanOf(*reference) : Scan();
    // The reference's text when there is one and the text is not empty: an empty text is
    // reported as empty alone, not also as missing each part of the reference.
    const Text* Compared() const { return reference && !text.empty() ? &*reference : nullptr; }
};

// A check: true when the text fails it; finding, when given, receives what it found.
using Check = bool (*)(const Input& input, Finding* finding);

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0'
        || (c >= u'\u2000' && c <= u'\u200A') || c == u'\u202F' || c == u'\u3000';
}

// Calls line(start, end) for every line of text; a line ends at CR LF, a lone CR or a lone LF.
template <class Line>
void ForEachLine(Text text, Line&& line)
{
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        line(start, i);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    line(start, text.size());
}

// A surrogate pair counts once: its low half is not counted.
size_t Characters(Text text)
{
    size_t count = text.size();
    for (size_t i = 1; i < text.size(); ++i)
        count -= text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF;
    return count;
}

// The line (from 1) that holds the unit at.
size_t LineOf(Text text, size_t at)
{
    size_t line = 0;
    ForEachLine(text, [&](size_t start, size_t) { line += start <= at ? 1 : 0; });
    return line;
}

bool LineBreak(const Input& input, Finding* finding)
{
    if (finding) {
        if (input.scan.loneCr)
            finding->found.emplace_back(u"CR");
        if (input.scan.loneLf)
            finding->found.emplace_back(u"LF");
    }
    return input.scan.loneCr || input.scan.loneLf;
}

bool NewCharacter(const Input& input, Finding* finding)
{
    const CharacterCoverage* coverage = input.context.characters;
    // The reference holds every character of its own text.
    if (!coverage || input.asReference)
        return false;
    bool found = false;
    const Text text = input.text;
    for (size_t i = 0; i < text.size();) {
        const TextCharacter character = CharacterAt(text, i);
        const Text units = text.substr(i, character.units);
        i += character.units;
        if (!coverage->IsNew(character.value, input.record))
            continue;
        if (!finding)
            return true;
        found = true;
        if (std::ranges::find(finding->found, units) == finding->found.end())
            finding->found.emplace_back(units);
    }
    return found;
}

bool Empty(const Input& input, Finding*)
{
    return input.reference && input.text.empty() && !input.reference->empty();
}

bool LineCountDiffers(const Input& input, Finding* finding)
{
    const Text* reference = input.Compared();
    if (!reference)
        return false;
    const size_t lines = input.scan.lines;
    const size_t expected = input.referenceScan.lines;
    if (finding) {
        finding->count = lines;
        finding->limit = expected;
    }
    return lines != expected;
}

// How long a line may be beside the reference's longest, longest: grown by the share or by the
// characters, whichever allows more; a limit past any length where it would not fit.
size_t Allowed(size_t longest, const CheckSettings& settings)
{
    const size_t factor = 100 + size_t(std::max(settings.maxGrowthPercent, 0));
    const size_t grown = longest > SIZE_MAX / factor ? SIZE_MAX : longest * factor / 100;
    const size_t characters = size_t(std::max(settings.maxGrowthCharacters, 0));
    return std::max(grown, longest > SIZE_MAX - characters ? SIZE_MAX : longest + characters);
}

bool LineLength(const Input& input, Finding* finding)
{
    const CheckSettings& settings = input.context.settings;
    size_t limit = settings.maxLine > 0 ? size_t(settings.maxLine) : SIZE_MAX;
    size_t reference = 0;
    // A reference without text tells nothing about the room there is.
    if (input.Compared() && input.referenceScan.longestLine > 0) {
        const size_t longest = input.referenceScan.longestLine;
        if (Allowed(longest, settings) < limit) {
            limit = Allowed(longest, settings);
            reference = longest;
        }
    }
    if (input.scan.longestLine <= limit)
        return false;
    size_t line = 0;
    bool tooLong = false;
    ForEachLine(input.text, [&](size_t start, size_t end) {
        ++line;
        if (tooLong)
            return;
        const size_t length = Characters(input.text.substr(start, end - start));
        if (length <= limit)
            return;
        tooLong = true;
        if (finding) {
            finding->line = line;
            finding->count = length;
            finding->limit = limit;
            finding->reference = reference;
        }
    });
    return tooLong;
}

Text Leading(Text text)
{
    const auto end = std::ranges::find_if_not(text, IsBlank);
    return text.substr(0, size_t(end - text.begin()));
}

Text Trailing(Text text)
{
    size_t start = text.size();
    while (start > 0 && IsBlank(text[start - 1]))
        --start;
    return text.substr(start);
}

bool Whitespace(const Input& input, Finding* finding)
{
    const Text* reference = input.Compared();
    if (!reference)
        return false;
    // A text of blanks alone is its own leading and trailing part.
    const Text leading = Leading(input.text);
    const Text trailing = leading.size() == input.text.size() ? Text() : Trailing(input.text);
    const Text expectedLeading = Leading(*reference);
    const Text expectedTrailing = expectedLeading.size() == reference->size() ? Text() : Trailing(*reference);
    if (finding) {
        finding->found = {std::u16string(leading), std::u16string(trailing)};
        finding->expected = {std::u16string(expectedLeading), std::u16string(expectedTrailing)};
    }
    return leading != expectedLeading || trailing != expectedTrailing;
}

bool DoubleSpace(const Input& input, Finding* finding)
{
    if (!input.scan.doubleSpace || input.referenceScan.doubleSpace)
        return false;
    if (finding)
        finding->line = LineOf(input.text, input.text.find(u"  "));
    return true;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A number of a text: a run of digits, a run of digits with a scale word after it ("5 тысяч"),
// or a number in words.
struct TextNumber {
    // What numbers are matched by: the digits as written, or the value's.
    std::u16string key;
    // As the text writes it.
    Text shown;
    bool spelled = false;
    // The value of a number with words in it, and the digits before a scale word.
    uint64_t value = 0;
    Text count;

    // A run of digits alone, which digits of another text may be matched with.
    bool Plain() const { return !spelled && count.empty(); }
};

// A count before a scale word is a group of up to three digits: "250 тысяч", not "2500 тысяч".
constexpr size_t kLongestCount = 3;

uint64_t ValueOf(Text digits)
{
    uint64_t value = 0;
    for (const char16_t digit : digits)
        value = value * 10 + uint64_t(digit - u'0');
    return value;
}

std::u16string Decimal(uint64_t value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// The numbers outside codes, in digits or in words, sorted by key: a multiset.
std::vector<TextNumber> Numbers(Text text)
{
    std::vector<TextNumber> numbers;
    size_t from = 0;
    const std::array<uint8_t, 0x10000>& units = NumberUnits();
    const auto collect = [&](size_t end) {
        // A number's words do not run on into a code.
        const Text part = text.substr(0, end);
        for (size_t i = from; i < end;) {
            const size_t start = i;
            const uint8_t unit = units[text[i]];
            if (unit == kOtherUnit) {
                ++i;
                continue;
            }
            if (unit == kDigitUnit) {
                while (i < end && IsDigit(text[i]))
                    ++i;
                const Text digits = text.substr(start, i - start);
                const uint64_t count = digits.size() <= kLongestCount ? ValueOf(digits) : 0;
                const bool spaced = i + 1 < end && (text[i] == u' ' || text[i] == u'\u00A0');
                const std::optional<SpelledNumber> scaled =
                    count && spaced ? ReadSpelledNumber(part, i + 1, count) : std::nullopt;
                if (!scaled) {
                    numbers.push_back({std::u16string(digits), digits, false, 0, {}});
                    continue;
                }
                i = scaled->end;
                numbers.push_back(
                    {Decimal(scaled->value), text.substr(start, i - start), false, scaled->value, digits});
                continue;
            }
            const std::optional<SpelledNumber> spelled =
                unit & kInitialUnit ? ReadSpelledNumber(part, i) : std::nullopt;
            if (spelled) {
                i = spelled->end;
                numbers.push_back(
                    {Decimal(spelled->value), text.substr(start, i - start), true, spelled->value, {}});
                continue;
            }
            while (i < end && (units[text[i]] & kLetterUnit))
                ++i;
        }
    };
    FindCodes(text, [&](CodeSpan code) {
        collect(code.start);
        from = code.start + code.size;
    });
    collect(text.size());
    std::ranges::stable_sort(numbers, {}, &TextNumber::key);
    return numbers;
}

// The runs of digits a value is written in with its thousands set apart: 12500 as "12", "500".
std::vector<std::u16string> ThousandsOf(uint64_t value)
{
    std::vector<std::u16string> groups;
    for (; value >= 1000; value /= 1000) {
        std::u16string group = Decimal(value % 1000);
        groups.push_back(std::u16string(3 - group.size(), u'0') + group);
    }
    groups.push_back(Decimal(value));
    return groups;
}

// Marks as matched the plain runs of digits of numbers that hold keys, all of them or none.
bool MatchRuns(const std::vector<TextNumber>& numbers, std::vector<bool>& matched,
               const std::vector<std::u16string>& keys)
{
    std::vector<size_t> runs;
    for (const std::u16string& key : keys) {
        const auto run = std::ranges::find_if(numbers, [&](const TextNumber& number) {
            const size_t at = size_t(&number - numbers.data());
            return number.Plain() && number.key == key && !matched[at]
                && std::ranges::find(runs, at) == runs.end();
        });
        if (run == numbers.end())
            return false;
        runs.push_back(size_t(run - numbers.begin()));
    }
    for (const size_t at : runs)
        matched[at] = true;
    return true;
}

// A number with words in it written in digits by the other text: "тысяча" as "1 000" or
// "1,000", "5 тысяч" as "5K".
void MatchWrittenApart(const std::vector<TextNumber>& ours, std::vector<bool>& ourMatched,
                       const std::vector<TextNumber>& theirs, std::vector<bool>& theirMatched)
{
    for (size_t i = 0; i < ours.size(); ++i) {
        const TextNumber& number = ours[i];
        if (ourMatched[i] || number.Plain())
            continue;
        ourMatched[i] = (number.value >= 1000 && MatchRuns(theirs, theirMatched, ThousandsOf(number.value)))
            || (!number.count.empty() && MatchRuns(theirs, theirMatched, {std::u16string(number.count)}));
    }
}

// Leaves in a and b the numbers the other lacks.
void DropCommon(std::vector<TextNumber>& a, std::vector<TextNumber>& b)
{
    std::vector<bool> aMatched(a.size()), bMatched(b.size());
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i].key < b[j].key) {
            ++i;
        } else if (b[j].key < a[i].key) {
            ++j;
        } else {
            aMatched[i++] = true;
            bMatched[j++] = true;
        }
    }
    MatchWrittenApart(a, aMatched, b, bMatched);
    MatchWrittenApart(b, bMatched, a, aMatched);
    const auto drop = [](std::vector<TextNumber>& numbers, const std::vector<bool>& matched) {
        std::vector<TextNumber> kept;
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (!matched[i])
                kept.push_back(std::move(numbers[i]));
        }
        numbers = std::move(kept);
    };
    drop(a, aMatched);
    drop(b, bMatched);
}

// What the finding lists of numbers, as written and in the order written; words only where they
// count.
std::vector<std::u16string> Listed(std::vector<TextNumber> numbers, bool words)
{
    std::ranges::sort(numbers, {}, [](const TextNumber& number) { return number.shown.data(); });
    std::vector<std::u16string> listed;
    for (const TextNumber& number : numbers) {
        if (words || !number.spelled)
            listed.emplace_back(number.shown);
    }
    return listed;
}

std::vector<Text> Codes(Text text)
{
    std::vector<Text> codes;
    FindCodes(text, [&](CodeSpan code) { codes.push_back(text.substr(code.start, code.size)); });
    std::ranges::sort(codes);
    return codes;
}

std::vector<std::u16string> Difference(const std::vector<Text>& a, const std::vector<Text>& b)
{
    std::vector<Text> only;
    std::ranges::set_difference(a, b, std::back_inserter(only));
    return {only.begin(), only.end()};
}

bool SameMultiset(const Input& input, Finding* finding, std::vector<Text> (*collect)(Text))
{
    const Text* reference = input.Compared();
    if (!reference || input.asReference)
        return false;
    const std::vector<Text> found = collect(input.text);
    const std::vector<Text> expected = collect(*reference);
    if (found == expected)
        return false;
    if (finding) {
        finding->found = Difference(found, expected);
        finding->expected = Difference(expected, found);
    }
    return true;
}

// Numbers are matched by value, whether in digits or in words. A number in words the other text
// lacks counts only while the other text has a number of its own left over that it could stand
// for: "one" and "один" are pronouns as often as numbers ("no one", "the one", "я был один"),
// and such a word meets no number in the other text. Digits count whenever they differ.
bool NumbersDiffer(const Input& input, Finding* finding)
{
    const Text* reference = input.Compared();
    if (!reference || input.asReference)
        return false;
    std::vector<TextNumber> only = Numbers(input.text);
    // Words of the reference would count only beside a number of the text.
    if (only.empty() && !input.referenceScan.digits)
        return false;
    std::vector<TextNumber> missing = Numbers(*reference);
    if (std::ranges::equal(only, missing, {}, &TextNumber::key, &TextNumber::key))
        return false;
    DropCommon(only, missing);
    const bool wordsCount = !only.empty() && !missing.empty();
    std::vector<std::u16string> found = Listed(std::move(only), wordsCount);
    std::vector<std::u16string> expected = Listed(std::move(missing), wordsCount);
    if (found.empty() && expected.empty())
        return false;
    if (finding) {
        finding->found = std::move(found);
        finding->expected = std::move(expected);
    }
    return true;
}

bool CodesDiffer(const Input& input, Finding* finding)
{
    return (input.scan.codes || input.referenceScan.codes) && SameMultiset(input, finding, Codes);
}

// The mark a text ends with, past closing quotes and brackets: a run of marks counts as its
// strongest, so "?!" is "?" and "..." is "…"; empty for none.
std::u16string FinalMark(Text text)
{
    size_t end = text.size();
    while (end > 0 && (IsBlank(text[end - 1]) || Text(u")]}»“”\"'’").find(text[end - 1]) != Text::npos))
        --end;
    size_t start = end;
    while (start > 0 && Text(u".!?…:;").find(text[start - 1]) != Text::npos)
        --start;
    const Text run = text.substr(start, end - start);
    if (run.empty())
        return {};
    for (const char16_t strongest : {u'?', u'!', u'…'}) {
        if (run.find(strongest) != Text::npos)
            return std::u16string(1, strongest);
    }
    return run.size() > 1 && run.back() == u'.' && run[run.size() - 2] == u'.' ? u"…" : std::u16string(1, run.back());
}

bool EndPunctuation(const Input& input, Finding* finding)
{
    const Text* reference = input.Compared();
    if (!reference)
        return false;
    const std::u16string found = FinalMark(input.text);
    const std::u16string expected = FinalMark(*reference);
    if (finding) {
        finding->found = {found};
        finding->expected = {expected};
    }
    return found != expected;
}

struct Unpaired {
    char16_t bracket = 0;
    // The closing one an opened bracket lacks; 0 for a closing one that nothing opened.
    char16_t closing = 0;
};

// The first bracket or quote of text without its pair. "“" closes "„" and is left alone
// otherwise: an English opening quote.
std::optional<Unpaired> FirstUnpaired(Text text)
{
    std::vector<size_t> open;
    for (const char16_t c : text) {
        const size_t opening = kOpening.find(c);
        if (opening != Text::npos) {
            open.push_back(opening);
            continue;
        }
        const size_t closing = kClosing.find(c);
        if (closing == Text::npos)
            continue;
        if (!open.empty() && open.back() == closing) {
            open.pop_back();
            continue;
        }
        if (c == u'“')
            continue;
        if (!open.empty())
            return Unpaired{kOpening[open.back()], kClosing[open.back()]};
        return Unpaired{c, 0};
    }
    if (!open.empty())
        return Unpaired{kOpening[open.back()], kClosing[open.back()]};
    return std::nullopt;
}

bool OddQuotes(Text text)
{
    return std::ranges::count(text, u'"') % 2 != 0;
}

bool Brackets(const Input& input, Finding* finding)
{
    if (!input.scan.brackets || input.asReference)
        return false;
    const std::optional<Unpaired> unpaired = FirstUnpaired(input.text);
    // A text that keeps the reference's own unpaired bracket ("1)" in a list) is as meant.
    if (unpaired && !(input.reference && FirstUnpaired(*input.reference))) {
        if (finding) {
            finding->found = {std::u16string(1, unpaired->bracket)};
            if (unpaired->closing)
                finding->expected = {std::u16string(1, unpaired->closing)};
        }
        return true;
    }
    // A straight quote opens and closes alike: only an odd count tells one is missing, and a
    // reference with an odd count (an inch, a quote running on) makes it as meant.
    if (!OddQuotes(input.text) || (input.reference && OddQuotes(*input.reference)))
        return false;
    if (finding)
        finding->found = {u"\""};
    return true;
}

// Roughly a letter outside codes: Latin, and anything past Latin-1's punctuation.
bool HasWords(Text text)
{
    const auto letters = [](Text part) {
        return std::ranges::any_of(part, [](char16_t c) { return ((c | 0x20) >= u'a' && (c | 0x20) <= u'z') || c >= 0xC0; });
    };
    bool found = false;
    size_t from = 0;
    FindCodes(text, [&](CodeSpan code) {
        found = found || letters(text.substr(from, code.start - from));
        from = code.start + code.size;
    });
    return found || letters(text.substr(from));
}

bool Unchanged(const Input& input, Finding*)
{
    return input.context.fileDiffers && input.reference && input.text == *input.reference && HasWords(input.text);
}

bool Inconsistent(const Input& input, Finding* finding)
{
    const TranslationCensus* census = input.context.translations;
    // IsTranslation, by the comparison the input already made.
    if (!census || input.asReference || input.text.empty() || input.reference->empty())
        return false;
    const size_t others = census->OtherTranslations(input.record, *input.reference, input.text);
    if (finding)
        finding->count = others;
    return others > 0;
}

// An untranslated text lacks every term's translation: that is unchanged's to say, and an empty
// text empty's.
bool GlossaryTerms(const Input& input, Finding* finding)
{
    const GlossaryCheck* glossary = input.context.glossary;
    if (!glossary || input.asReference || input.text.empty())
        return false;
    const std::vector<TermHit> missing = glossary->Missing(*input.reference, input.text);
    if (finding) {
        for (const TermHit& hit : missing) {
            finding->found.emplace_back(input.reference->substr(hit.start, hit.length));
            std::u16string& translations = finding->expected.emplace_back();
            for (const std::u16string& translation : glossary->Terms().entries[hit.entry].translations)
                translations += (translations.empty() ? u"" : u"|") + translation;
        }
    }
    return !missing.empty();
}

bool Spelling(const Input& input, Finding* finding)
{
    const SpellingCheck* spelling = input.context.spelling;
    // An untranslated text is in the reference's language, which another dictionary is for.
    if (!spelling || input.asReference)
        return false;
    if (!finding)
        return spelling->HasUnknownWords(input.text, input.reference);
    finding->found = spelling->UnknownWords(input.text, input.reference);
    return !finding->found.empty();
}

bool OutsideFontCharacters(const Input& input, Finding* finding)
{
    const CharacterSet* characters = input.context.fontCharacters;
    if (!characters)
        return false;
    bool found = false;
    const Text text = input.text;
    for (size_t i = 0; i < text.size();) {
        const TextCharacter character = CharacterAt(text, i);
        const Text units = text.substr(i, character.units);
        i += character.units;
        // The game's line breaks are no glyphs; a lone one is line-break's to flag.
        if (character.value == U'\r' || character.value == U'\n' || characters->Holds(character.value))
            continue;
        if (!finding)
            return true;
        found = true;
        if (std::ranges::find(finding->found, units) == finding->found.end())
            finding->found.emplace_back(units);
    }
    return found;
}

constexpr Check kImplementations[] = {
    LineBreak, NewCharacter, Empty, LineCountDiffers, LineLength, Whitespace, DoubleSpace,
    NumbersDiffer, EndPunctuation, CodesDiffer, Brackets, Unchanged, Inconsistent, GlossaryTerms,
    // A text as its reference has the reference's words: nothing a translator did.
    [](const Input& input, Finding* f) { return !input.asReference && DoubledWord(input.text, input.reference, f); },
    [](const Input& input, Finding* f) {
        return input.Compared() && !input.asReference && StartCaseDiffers(input.text, *input.reference, f);
    },
    [](const Input& input, Finding* f) { return !input.asReference && MixedScript(input.text, f); },
    Spelling, OutsideFontCharacters,
};

bool Applies(const CheckInfo& check, const Input& input)
{
    return input.context.settings.enabled.Has(check.id) && (input.reference || !check.needsReference);
}

} // namespace

CheckSet CheckText(Text text, std::optional<Text> reference, const CheckContext& context, const void* record)
{
    const Input input{text, reference, context, record};
    CheckSet failed;
    for (const CheckInfo& check : AllChecks()) {
        if (Applies(check, input) && kImplementations[size_t(check.id)](input, nullptr))
            failed.Set(check.id, true);
    }
    return failed;
}

std::vector<Finding> DescribeText(Text text, std::optional<Text> reference, const CheckContext& context,
                                  const void* record)
{
    const Input input{text, reference, context, record};
    std::vector<Finding> findings;
    for (const CheckInfo& check : AllChecks()) {
        Finding finding{check.id, {}, {}, 0, 0, 0, 0};
        if (Applies(check, input) && kImplementations[size_t(check.id)](input, &finding))
            findings.push_back(std::move(finding));
    }
    return findings;
}
