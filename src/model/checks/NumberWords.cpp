#include "model/checks/NumberWords.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace {

using Text = std::u16string_view;

enum class Kind : uint8_t {
    // Added to what comes before it: "двадцать" + "три", "hundred and" + "five".
    Additive,
    // English "hundred": multiplies the units before it, and more may follow.
    Hundred,
    // A thousand, a million: multiplies all before it since the last larger scale.
    Scale,
};

struct Word {
    uint32_t value;
    Kind kind;
};

struct Entry {
    uint32_t value;
    Kind kind;
    // Its forms, lower case, "ё" written "е", separated by spaces.
    Text forms;
};

// Every case and gender of the Russian words; the plural of "один" ("одни сутки") is left out,
// as it nearly always means "alone" or "only".
constexpr Entry kEntries[] = {
    {0, Kind::Additive, u"ноль нуль ноля нуля нолю нулю нолем нулем ноле нуле zero"},
    {1, Kind::Additive, u"один одна одно одного одной одному одним одном одну одною one"},
    {2, Kind::Additive, u"два две двух двум двумя two"},
    {3, Kind::Additive, u"три трех трем тремя three"},
    {4, Kind::Additive, u"четыре четырех четырем четырьмя four"},
    {5, Kind::Additive, u"пять пяти пятью five"},
    {6, Kind::Additive, u"шесть шести шестью six"},
    {7, Kind::Additive, u"семь семи семью seven"},
    {8, Kind::Additive, u"восемь восьми восемью восьмью eight"},
    {9, Kind::Additive, u"девять девяти девятью nine"},
    {10, Kind::Additive, u"десять десяти десятью ten"},
    {11, Kind::Additive, u"одиннадцать одиннадцати одиннадцатью eleven"},
    {12, Kind::Additive, u"двенадцать двенадцати двенадцатью twelve"},
    {13, Kind::Additive, u"тринадцать тринадцати тринадцатью thirteen"},
    {14, Kind::Additive, u"четырнадцать четырнадцати четырнадцатью fourteen"},
    {15, Kind::Additive, u"пятнадцать пятнадцати пятнадцатью fifteen"},
    {16, Kind::Additive, u"шестнадцать шестнадцати шестнадцатью sixteen"},
    {17, Kind::Additive, u"семнадцать семнадцати семнадцатью seventeen"},
    {18, Kind::Additive, u"восемнадцать восемнадцати восемнадцатью eighteen"},
    {19, Kind::Additive, u"девятнадцать девятнадцати девятнадцатью nineteen"},
    {20, Kind::Additive, u"двадцать двадцати двадцатью twenty"},
    {30, Kind::Additive, u"тридцать тридцати тридцатью thirty"},
    {40, Kind::Additive, u"сорок сорока forty"},
    {50, Kind::Additive, u"пятьдесят пятидесяти пятьюдесятью fifty"},
    {60, Kind::Additive, u"шестьдесят шестидесяти шестьюдесятью sixty"},
    {70, Kind::Additive, u"семьдесят семидесяти семьюдесятью seventy"},
    {80, Kind::Additive, u"восемьдесят восьмидесяти восемьюдесятью восьмьюдесятью eighty"},
    {90, Kind::Additive, u"девяносто девяноста ninety"},
    {100, Kind::Additive, u"сто ста"},
    {200, Kind::Additive, u"двести двухсот двумстам двумястами двухстах"},
    {300, Kind::Additive, u"триста трехсот тремстам тремястами трехстах"},
    {400, Kind::Additive, u"четыреста четырехсот четыремстам четырьмястами четырехстах"},
    {500, Kind::Additive, u"пятьсот пятисот пятистам пятьюстами пятистах"},
    {600, Kind::Additive, u"шестьсот шестисот шестистам шестьюстами шестистах"},
    {700, Kind::Additive, u"семьсот семисот семистам семьюстами семистах"},
    {800, Kind::Additive, u"восемьсот восьмисот восьмистам восемьюстами восьмьюстами восьмистах"},
    {900, Kind::Additive, u"девятьсот девятисот девятистам девятьюстами девятистах"},
    {100, Kind::Hundred, u"hundred"},
    {1'000, Kind::Scale, u"тысяча тысячи тысяч тысяче тысячу тысячей тысячею тысячам тысячами тысячах thousand"},
    {1'000'000, Kind::Scale,
     u"миллион миллиона миллионов миллиону миллионом миллионе миллионам миллионами миллионах million"},
};

// Longer than any form: a longer word is passed over unread.
constexpr size_t kLongestWord = 16;

// Of a lower-case letter of a to z or а to я.
char16_t Capital(char16_t c)
{
    return char16_t(c - 0x20);
}

char16_t Folded(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я'))
        return char16_t(c + 0x20);
    return c == u'ё' || c == u'Ё' ? u'е' : c;
}

// A letter's place among a to z and а to я, for a bit per letter; 63 for any other.
size_t LetterIndex(char16_t folded)
{
    if (folded >= u'a' && folded <= u'z')
        return size_t(folded - u'a');
    return folded >= u'а' && folded <= u'я' ? 26 + size_t(folded - u'а') : 63;
}

struct Lexicon {
    std::unordered_map<Text, Word> words;
    // For each first letter, a bit for each second letter a number word has after it: most words
    // of a text that start as one could are passed over at their second letter, with no look-up.
    std::array<uint64_t, 64> openings{};
    // Shorter than any number word: "one", "два".
    static constexpr size_t kShortest = 3;

    bool MayBe(Text folded) const
    {
        return folded.size() >= kShortest && ((openings[LetterIndex(folded[0])] >> LetterIndex(folded[1])) & 1);
    }
};

const Lexicon& TheLexicon()
{
    static const Lexicon lexicon = [] {
        Lexicon made;
        for (const Entry& entry : kEntries) {
            for (size_t start = 0; start < entry.forms.size();) {
                const size_t end = std::min(entry.forms.find(u' ', start), entry.forms.size());
                const Text form = entry.forms.substr(start, end - start);
                made.words.emplace(form, Word{entry.value, entry.kind});
                made.openings[LetterIndex(form[0])] |= uint64_t(1) << LetterIndex(form[1]);
                start = end + 1;
            }
        }
        return made;
    }();
    return lexicon;
}

struct Token {
    Word word;
    size_t end;
};

// The number word at the start of a word of text, and where the word ends.
std::optional<Token> TokenAt(Text text, size_t at)
{
    const std::array<uint8_t, 0x10000>& units = NumberUnits();
    if (at >= text.size() || !(units[text[at]] & kInitialUnit))
        return std::nullopt;
    size_t end = at;
    while (end < text.size() && (units[text[end]] & kLetterUnit) && end - at < kLongestWord)
        ++end;
    if (end - at == kLongestWord)
        return std::nullopt;
    std::array<char16_t, kLongestWord> folded;
    std::transform(text.begin() + ptrdiff_t(at), text.begin() + ptrdiff_t(end), folded.begin(), Folded);
    const Text word(folded.data(), end - at);
    const Lexicon& lexicon = TheLexicon();
    if (!lexicon.MayBe(word))
        return std::nullopt;
    const auto found = lexicon.words.find(word);
    if (found == lexicon.words.end())
        return std::nullopt;
    return Token{found->second, end};
}

// Where the word after end starts, past one space or hyphen; npos where no word follows so.
size_t NextWord(Text text, size_t end)
{
    if (end + 1 >= text.size())
        return Text::npos;
    const char16_t c = text[end];
    return (c == u' ' || c == u'\u00A0' || c == u'-') && (NumberUnits()[text[end + 1]] & kLetterUnit) ? end + 1
                                                                                         : Text::npos;
}

// "and" as a whole word at at.
bool IsAnd(Text text, size_t at)
{
    return at + 3 < text.size() && Folded(text[at]) == u'a' && Folded(text[at + 1]) == u'n'
        && Folded(text[at + 2]) == u'd' && !(NumberUnits()[text[at + 3]] & kLetterUnit);
}

// The value of the number words read so far, and which words may still extend it: each word
// must be smaller than the room the one before it left ("двадцать" leaves room for the units,
// "сто" for the tens), so "два три" is two numbers.
class Reading {
public:
    // Adds word to the number; false where it cannot extend it.
    bool Take(Word word)
    {
        switch (word.kind) {
        case Kind::Additive:
            if (word.value == 0 || word.value >= room_)
                return false;
            group_ += word.value;
            room_ = word.value < 20 ? 0 : word.value < 100 ? 10 : 100;
            break;
        // Up to "nineteen hundred"; "twenty hundred" is two numbers.
        case Kind::Hundred:
            if (group_ >= 20)
                return false;
            group_ = std::max<uint64_t>(group_, 1) * 100;
            room_ = 100;
            break;
        // A bare scale is one of it: "тысяча", "a thousand".
        case Kind::Scale:
            if (word.value >= lastScale_)
                return false;
            total_ += std::max<uint64_t>(group_, 1) * word.value;
            group_ = 0;
            room_ = word.value;
            lastScale_ = word.value;
            break;
        }
        afterScale_ = word.kind != Kind::Additive;
        return true;
    }
    // "and" joins the words after a scale: "one hundred and five".
    bool AfterScale() const { return afterScale_; }
    uint64_t Value() const { return total_ + group_; }

private:
    uint64_t total_ = 0;
    uint64_t group_ = 0;
    uint64_t room_ = std::numeric_limits<uint64_t>::max();
    uint64_t lastScale_ = std::numeric_limits<uint64_t>::max();
    bool afterScale_ = false;
};

} // namespace

const std::array<uint8_t, 0x10000>& NumberUnits()
{
    static const std::array<uint8_t, 0x10000> units = [] {
        std::array<uint8_t, 0x10000> table{};
        for (size_t unit = 0; unit < table.size(); ++unit) {
            const char16_t c = char16_t(unit);
            // Latin with its accented letters, Greek and Cyrillic.
            const bool letter = ((c | 0x20) >= u'a' && (c | 0x20) <= u'z')
                || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F);
            table[unit] = letter ? kLetterUnit : c >= u'0' && c <= u'9' ? kDigitUnit : kOtherUnit;
        }
        for (const auto& [form, word] : TheLexicon().words) {
            for (const char16_t initial : {form[0], Capital(form[0])})
                table[initial] |= kInitialUnit;
        }
        return table;
    }();
    return units;
}

std::optional<SpelledNumber> ReadSpelledNumber(Text text, size_t start, uint64_t count)
{
    const std::optional<Token> first = TokenAt(text, start);
    if (!first)
        return std::nullopt;
    if (count)
        return first->word.kind == Kind::Additive ? std::nullopt
                                                  : std::optional(SpelledNumber{first->end, count * first->word.value});
    // Nothing is added to zero.
    if (first->word.kind == Kind::Additive && first->word.value == 0)
        return SpelledNumber{first->end, 0};
    Reading reading;
    size_t end = start;
    for (std::optional<Token> token = first; token && reading.Take(token->word); ) {
        end = token->end;
        size_t next = NextWord(text, end);
        if (next != Text::npos && reading.AfterScale() && IsAnd(text, next))
            next = NextWord(text, next + 3);
        token = next == Text::npos ? std::nullopt : TokenAt(text, next);
    }
    return SpelledNumber{end, reading.Value()};
}
