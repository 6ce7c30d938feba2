#include "model/checks/TextChecks.h"

#include "model/checks/CharacterCoverage.h"
#include "model/checks/CharacterSet.h"
#include "model/checks/SpellingCheck.h"
#include "model/checks/TextCodes.h"
#include "model/checks/TranslationCensus.h"
#include "model/glossary/GlossaryCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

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
        for (const Text units : {kOpening, kClosing}) {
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

// The runs of digits outside codes, sorted: a multiset.
std::vector<Text> Numbers(Text text)
{
    std::vector<Text> numbers;
    size_t from = 0;
    const auto collect = [&](size_t end) {
        for (size_t i = from; i < end;) {
            if (!IsDigit(text[i])) {
                ++i;
                continue;
            }
            const size_t start = i;
            while (i < end && IsDigit(text[i]))
                ++i;
            numbers.push_back(text.substr(start, i - start));
        }
    };
    FindCodes(text, [&](CodeSpan code) {
        collect(code.start);
        from = code.start + code.size;
    });
    collect(text.size());
    std::ranges::sort(numbers);
    return numbers;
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

bool NumbersDiffer(const Input& input, Finding* finding)
{
    return (input.scan.digits || input.referenceScan.digits) && SameMultiset(input, finding, Numbers);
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

bool Brackets(const Input& input, Finding* finding)
{
    if (!input.scan.brackets || input.asReference)
        return false;
    const std::optional<Unpaired> unpaired = FirstUnpaired(input.text);
    // A text that keeps the reference's own unpaired bracket ("1)" in a list) is as meant.
    if (!unpaired || (input.reference && FirstUnpaired(*input.reference)))
        return false;
    if (finding) {
        finding->found = {std::u16string(1, unpaired->bracket)};
        if (unpaired->closing)
            finding->expected = {std::u16string(1, unpaired->closing)};
    }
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
