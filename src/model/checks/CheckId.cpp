/*
 * Holds the table of checks and finds its rows by id or by name, or gathers them into sets. A
 * row's english function turns a Finding into words with the helpers in en, most of which end in
 * Quoted, Number or Joined. They read the finding's lists by fixed position, so the code that
 * fills a Finding must fill the slots its check reads here. The table is constant and is verified
 * at compile time, which is what lets InfoOf index it by id with no search.
 */
#include "model/checks/CheckId.h"

#include "model/checks/FindingText.h"
#include "model/checks/TextChecks.h"

#include <QChar>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

std::u16string Number(size_t value)
{
    const std::string digits = std::to_string(value);
    // Decimal digits are ASCII, so widening each char to a UTF-16 unit keeps the text as it is.
    return {digits.begin(), digits.end()};
}

// The separator goes between parts only: a single part comes back as it is, and no parts give an
// empty string.
std::u16string Joined(const std::vector<std::u16string>& parts, std::u16string_view separator)
{
    std::u16string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += parts[i];
    }
    return joined;
}

// lexorium-cli's words.
namespace en {

// The text between quotes, its blanks made visible; between single quotes where it holds a
// double one, which would read as a quote closed at once.
std::u16string Quoted(std::u16string_view text)
{
    // The quote is chosen from the raw text, before VisibleBlanks lengthens it; a text with single
    // quotes alone still gets double ones.
    const char16_t quote = text.find(u'"') == std::u16string_view::npos ? u'"' : u'\'';
    return quote + VisibleBlanks(text) + quote;
}

// "1 line", "2 lines".
std::u16string Count(size_t count, std::u16string_view noun)
{
    // Only 1 goes without the "s", so 0 gives "0 lines". The noun must be one that takes a plain
    // "s".
    return Number(count) + u' ' + std::u16string(noun) + (count == 1 ? u"" : u"s");
}

// "upper case "A"", by the one letter's case.
std::u16string CaseOf(const std::u16string& letter)
{
    // The first unit decides, so letter must not be empty.
    return std::u16string(QChar::isUpper(letter[0]) ? u"upper case " : u"lower case ") + Quoted(letter);
}

// Here found[0] is the letter, found[1] the word around it, and count a position rather than a
// quantity; it is printed as it comes, with nothing added.
std::u16string Stray(const Finding& finding)
{
    // The script has to be named because the two letters can look the same: Latin "a" is U+0061,
    // Cyrillic "а" is U+0430. The Cyrillic block begins at U+0400, which is where the line below
    // divides them.
    const char16_t letter = finding.found[0][0];
    return std::u16string(letter < 0x400 ? u"Latin '" : u"Cyrillic '") + letter + u"' at " + Number(finding.count)
        + u" in '" + finding.found[1] + u"'";
}

// Each new character by its code point, after the character itself unless that is a control
// character, which would act on the terminal.
std::u16string Characters(const Finding& finding)
{
    std::vector<std::u16string> characters;
    for (const std::u16string& character : finding.found) {
        // More than one unit means a surrogate pair, which is never a control character. A tab,
        // 0x09, is printed as U+0009 alone.
        const bool printable = character.size() > 1 || character[0] >= 0x20;
        characters.push_back((printable ? Quoted(character) + u' ' : std::u16string()) + CodePointName(character));
    }
    return Joined(characters, u", ");
}

// "none" keeps the sentence whole when a list is empty, as Differences may have on either side.
std::u16string List(const std::vector<std::u16string>& items)
{
    return items.empty() ? u"none" : Joined(items, u", ");
}

// An empty string stands for a text that ends without a mark, and quoting it would print a bare
// pair of quotes.
std::u16string Mark(const std::u16string& mark)
{
    return mark.empty() ? u"no mark" : Quoted(mark);
}

// Slot 0 is the start of the text and slot 1 its end, in found and expected alike, so both lists
// need two entries even where one side agrees.
std::u16string Blanks(const Finding& finding)
{
    constexpr std::u16string_view kSides[] = {u"leading", u"trailing"};
    std::vector<std::u16string> sides;
    for (size_t side = 0; side < 2; ++side) {
        // A side that agrees is left out. With found {" ", ""} and expected {"", ""} the result
        // is: leading blanks " ", the reference has "".
        if (finding.found[side] != finding.expected[side])
            sides.push_back(std::u16string(kSides[side]) + u" blanks " + Quoted(finding.found[side])
                            + u", the reference has " + Quoted(finding.expected[side]));
    }
    return Joined(sides, u"; ");
}

// The lists are not paired and may differ in length: found {"5"} with no expected gives "5, the
// reference has none".
std::u16string Differences(const Finding& finding)
{
    return List(finding.found) + u", the reference has " + List(finding.expected);
}

// Each term as it stands in the reference, with the translations the glossary gives it.
std::u16string Terms(const Finding& finding)
{
    std::vector<std::u16string> terms;
    // Here the lists are paired: expected[i] holds the translations of found[i], separated by "|",
    // so expected must be at least as long as found.
    for (size_t i = 0; i < finding.found.size(); ++i) {
        std::u16string translations;
        // For "a|b", of size 3, the pieces start at 0 and 2, and the next start, 4, ends the loop.
        // With <= an empty string still gives one piece, so the sentence does not stop after "as".
        for (size_t start = 0; start <= finding.expected[i].size();) {
            // The last piece has no bar after it, and find() returns npos. Without min(), end + 1
            // would wrap to 0 and the loop would start over for ever.
            const size_t end = std::min(finding.expected[i].find(u'|', start), finding.expected[i].size());
            translations += (start > 0 ? u" or " : u"") + Quoted(std::u16string_view(finding.expected[i]).substr(start, end - start));
            start = end + 1;
        }
        terms.push_back(Quoted(finding.found[i]) + u" is not translated as " + translations);
    }
    return Joined(terms, u"; ");
}

} // namespace en

// A check is all in its entry: both front ends take its name and its words from here.
constexpr CheckInfo kChecks[] = {
    {
        .id = CheckId::LineBreak,
        .name = "line-break",
        .needsReference = false,
        .onByDefault = true,
        .title = u"Переносы строк: одиночные CR и LF",
        .label = u"Переносы строк",
        .english = [](const Finding& f) { return u"lone " + en::List(f.found) + u"; the game's line breaks are CR LF"; },
    },
    {
        .id = CheckId::NewCharacter,
        .name = "new-character",
        .needsReference = false,
        .onByDefault = true,
        .title = u"Символы, которых нет в эталоне или в загруженном файле",
        .label = u"Новые символы",
        .english = [](const Finding& f) { return u"the game's font may lack " + en::Characters(f); },
    },
    {
        .id = CheckId::Empty,
        .name = "empty",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Пустой текст при непустом в эталоне",
        .label = u"Пустой текст",
        .english = [](const Finding&) { return std::u16string(u"the reference has a text"); },
    },
    {
        .id = CheckId::LineCount,
        .name = "line-count",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Число строк как в эталоне",
        .label = u"Строки",
        .english = [](const Finding& f) { return en::Count(f.count, u"line") + u", the reference has " + Number(f.limit); },
    },
    {
        .id = CheckId::LineLength,
        .name = "line-length",
        // Without a reference only the absolute limit applies.
        .needsReference = false,
        .onByDefault = true,
        .title = u"Длина строк",
        .label = u"Длина строки",
        .english =
            [](const Finding& f) {
                return u"line " + Number(f.line) + u" has " + en::Count(f.count, u"character") + u", more than "
                    + Number(f.limit);
            },
    },
    {
        .id = CheckId::Whitespace,
        .name = "whitespace",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Пробелы и переносы в начале и в конце",
        .label = u"Пробелы по краям",
        .english = en::Blanks,
    },
    {
        .id = CheckId::DoubleSpace,
        .name = "double-space",
        .needsReference = false,
        .onByDefault = true,
        .title = u"Два пробела подряд",
        .label = u"Два пробела подряд",
        .english = [](const Finding& f) { return u"two spaces in a row on line " + Number(f.line); },
    },
    {
        .id = CheckId::Numbers,
        .name = "numbers",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Числа как в эталоне",
        .label = u"Числа",
        .english = en::Differences,
    },
    {
        .id = CheckId::EndPunctuation,
        .name = "end-punctuation",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Знак в конце как в эталоне",
        .label = u"Знак в конце",
        .english =
            [](const Finding& f) {
                // Both lists need an entry even where a text has no mark; Mark turns the empty
                // string into words.
                return u"ends with " + en::Mark(f.found[0]) + u", the reference with " + en::Mark(f.expected[0]);
            },
    },
    {
        .id = CheckId::Codes,
        .name = "codes",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Коды как в эталоне: %d, {…}, <…>, […], \\n",
        .label = u"Коды",
        .english = en::Differences,
    },
    {
        .id = CheckId::Brackets,
        .name = "brackets",
        .needsReference = false,
        .onByDefault = true,
        .title = u"Парные скобки и кавычки",
        .label = u"Скобки и кавычки",
        .english =
            [](const Finding& f) {
                // This sign opens and closes alike, so an odd count cannot tell which one is
                // unpaired. It is tested first because the wording below takes an empty expected
                // for a closing sign.
                if (f.found[0] == u"\"")
                    return en::Quoted(f.found[0]) + u" has no pair: an odd count of them";
                // An empty expected marks a closing sign with no opening one: ")" closes nothing.
                // Otherwise expected[0] is the sign that was due: "(" is not closed by ")".
                return f.expected.empty() ? en::Quoted(f.found[0]) + u" closes nothing"
                                          : en::Quoted(f.found[0]) + u" is not closed by " + en::Quoted(f.expected[0]);
            },
    },
    {
        .id = CheckId::Unchanged,
        .name = "unchanged",
        .needsReference = true,
        // For a reference in the source language every untranslated text would be flagged.
        .onByDefault = false,
        .title = u"Текст как в эталоне (эталон на языке оригинала)",
        .label = u"Как в эталоне",
        .english = [](const Finding&) { return std::u16string(u"the same as the reference's text"); },
    },
    {
        .id = CheckId::Inconsistent,
        .name = "inconsistent",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Один текст эталона переведен по-разному",
        .label = u"Перевод",
        .english =
            [](const Finding& f) {
                // Number is used rather than Count because "other" stands between the count and
                // its noun.
                return u"the same reference text is translated " + Number(f.count)
                    + (f.count == 1 ? u" other way" : u" other ways") + u" elsewhere";
            },
    },
    {
        .id = CheckId::Glossary,
        .name = "glossary",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Термины переведены как в глоссарии",
        .label = u"Глоссарий",
        .english = en::Terms,
    },
    {
        .id = CheckId::DoubledWord,
        .name = "doubled-word",
        .needsReference = false,
        .onByDefault = true,
        .title = u"Одно слово дважды подряд",
        .label = u"Повтор слова",
        .english =
            [](const Finding& f) { return en::Quoted(f.found[0]) + u" twice in a row on line " + Number(f.line); },
    },
    {
        .id = CheckId::StartCase,
        .name = "start-case",
        .needsReference = true,
        .onByDefault = true,
        .title = u"Первая буква в том же регистре, что в эталоне",
        .label = u"Регистр первой буквы",
        .english =
            [](const Finding& f) {
                // Both slots must hold a letter, since CaseOf reads the first unit of each.
                return u"starts with " + en::CaseOf(f.found[0]) + u", the reference with " + en::CaseOf(f.expected[0]);
            },
    },
    {
        .id = CheckId::MixedScript,
        .name = "mixed-script",
        .needsReference = false,
        .onByDefault = true,
        .title = u"Латинские и русские буквы в одном слове",
        .label = u"Смесь алфавитов",
        .english = en::Stray,
    },
    {
        .id = CheckId::Spelling,
        .name = "spelling",
        .needsReference = false,
        // It needs the translation's dictionary loaded, and names and slang the user has yet to
        // add to the personal list would flag many records at first.
        .onByDefault = false,
        .title = u"Орфография перевода (словарь Hunspell и личный словарь)",
        .label = u"Орфография",
        .english = [](const Finding& f) { return u"unknown words: " + Joined(f.found, u", "); },
    },
    {
        .id = CheckId::Characters,
        .name = "characters",
        .needsReference = false,
        .onByDefault = true,
        .title = u"Символы, которых нет в файле символов шрифтов",
        .label = u"Нет в шрифтах",
        .english = [](const Finding& f) { return u"the characters file lacks " + en::Characters(f); },
    },
};

// InfoOf() finds a check at the place of its id, CheckByName() a name no other check has, and
// the front ends call the words without looking for none.
constexpr bool Complete()
{
    // Compared first, because the loop runs to kCheckCount and would read past the end of a
    // shorter table.
    if (std::size(kChecks) != kCheckCount)
        return false;
    for (size_t i = 0; i < kCheckCount; ++i) {
        const CheckInfo& check = kChecks[i];
        // Row i must carry the id whose value is i: Empty has the value 2, so it is the third row.
        if (check.id != CheckId(i) || check.name.empty() || check.title.empty() || check.label.empty()
            || !check.english)
            return false;
        // Comparing with the earlier rows alone still covers each pair of names once.
        for (size_t j = 0; j < i; ++j) {
            if (kChecks[j].name == check.name)
                return false;
        }
    }
    return true;
}
// A new check needs its id, a row at the same place and an unused name, or the build stops here.
// kCheckCount is worked out from Characters, so that id has to stay last or the count must change
// with it.
static_assert(Complete(), "every check, in the order of its id, with a name of its own and all its words");

} // namespace

// The span views the constant table, so it stays valid for the whole run and callers own nothing.
std::span<const CheckInfo> AllChecks()
{
    return kChecks;
}

// There is no range check: id must be one of the enumerators, not a larger number cast to CheckId.
const CheckInfo& InfoOf(CheckId id)
{
    return kChecks[size_t(id)];
}

// The match is exact, case included: "line-break" is found, "Line-Break" is not. An unknown name
// gives nothing, and so does an empty one, as Complete() rules out empty names.
std::optional<CheckId> CheckByName(std::string_view name)
{
    const auto found = std::ranges::find(kChecks, name, &CheckInfo::name);
    return found == std::end(kChecks) ? std::nullopt : std::optional(found->id);
}

// Follows onByDefault alone, which leaves out Unchanged and Spelling. Checks that need a reference
// are in the set whether or not there is one.
CheckSet CheckSet::Defaults()
{
    CheckSet set;
    for (const CheckInfo& check : kChecks)
        set.Set(check.id, check.onByDefault);
    return set;
}

// Built from the rows rather than by setting all 32 bits, so no bit is on without a check. Sets
// compare by their bits, and this one equals a set in which every check was switched on by hand.
CheckSet CheckSet::All()
{
    CheckSet set;
    for (const CheckInfo& check : kChecks)
        set.Set(check.id, true);
    return set;
}
