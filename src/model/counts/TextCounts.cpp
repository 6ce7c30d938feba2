#include "model/counts/TextCounts.h"

#include <QTextBoundaryFinder>

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The classes of the word-break rules that matter between letters and digits.
enum WordClass : uint8_t {
    Other,
    // CR or LF: no character, and a break as any other character is.
    Break,
    Letter,
    Digit,
    // Between two letters only ("·"; Qt's rules leave the colon out).
    MidLetter,
    // Between two letters or two digits (the apostrophes).
    MidNumLet,
    // Between two digits only (",", ";" and, in Qt's rules, "." too: "end.Next" is two words).
    MidNum,
    // A character the quick count leaves to the boundary finder: "_", whose runs join words
    // across any distance, and whatever is not named here.
    Unknown,
    kClassCount,
};

WordClass ClassOf(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return Letter;
    if (c >= u'0' && c <= u'9')
        return Digit;
    // The Russian alphabet, Ё and ё included; the rest of the Cyrillic block holds combining marks.
    if ((c >= u'\u0410' && c <= u'\u044F') || c == u'\u0401' || c == u'\u0451')
        return Letter;
    switch (c) {
    case u'_': return Unknown;
    case u'\r':
    case u'\n': return Break;
    case u'\u00B7': return MidLetter;
    case u'\'':
    case u'\u2018':
    case u'\u2019': return MidNumLet;
    case u'.':
    case u',':
    case u';': return MidNum;
    // Dashes, guillemets, the ellipsis and the no-break space, as Russian texts use them.
    case u'\u00A0':
    case u'\u00AB':
    case u'\u00BB':
    case u'\u2013':
    case u'\u2014':
    case u'\u2026': return Other;
    default: return c < 0x80 ? Other : Unknown;
    }
}

// Whether one character of class middle keeps a letter or digit of class left and one of class
// right in one word ("don't", "3,5", "v1.2").
constexpr bool Joins(uint8_t left, uint8_t middle, uint8_t right)
{
    if (left == Letter && right == Letter)
        return middle == MidLetter || middle == MidNumLet;
    if (left == Digit && right == Digit)
        return middle == MidNum || middle == MidNumLet;
    return false;
}

struct Tables {
    std::array<uint8_t, 0x10000> classes;
    // By the classes of the character two before, the one before and this one.
    bool joins[kClassCount][kClassCount][kClassCount];

    Tables()
    {
        for (uint32_t c = 0; c < classes.size(); ++c)
            classes[c] = ClassOf(char16_t(c));
        for (uint8_t left = 0; left < kClassCount; ++left) {
            for (uint8_t middle = 0; middle < kClassCount; ++middle) {
                for (uint8_t right = 0; right < kClassCount; ++right)
                    joins[left][middle][right] = Joins(left, middle, right);
            }
        }
    }
};

const Tables& CountTables()
{
    static const Tables tables;
    return tables;
}

bool IsLetterOrDigit(uint8_t c)
{
    return c == Letter || c == Digit;
}

uint32_t CountCharacters(std::u16string_view text)
{
    uint32_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n')
            continue;
        ++characters;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1]))
            ++i;
    }
    return characters;
}

bool HoldsLetterOrNumber(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (QChar::isLetterOrNumber(c))
            return true;
    }
    return false;
}

// The classes of the character at place and the two before it; Other before the text.
struct Neighbours {
    uint8_t beforeLast;
    uint8_t last;
    uint8_t self;
};

Neighbours NeighboursAt(const Tables& tables, std::u16string_view text, size_t place)
{
    return {place >= 2 ? tables.classes[text[place - 2]] : uint8_t(Other),
            place >= 1 ? tables.classes[text[place - 1]] : uint8_t(Other), tables.classes[text[place]]};
}

// A word starts at a letter or digit after neither a letter, a digit nor a joiner between two of the
// same kind: each character is judged by the two before it alone.
bool StartsWord(const Tables& tables, const Neighbours& at)
{
    return IsLetterOrDigit(at.self) && !IsLetterOrDigit(at.last) && !tables.joins[at.beforeLast][at.last][at.self];
}

struct QuickCount {
    uint32_t words = 0;
    uint32_t breaks = 0;
    bool unknown = false;
};

void CountOneByOne(const Tables& tables, std::u16string_view text, size_t from, QuickCount& count)
{
    for (size_t place = from; place < text.size(); ++place) {
        const Neighbours at = NeighboursAt(tables, text, place);
        count.words += StartsWord(tables, at) ? 1 : 0;
        count.breaks += at.self == Break ? 1 : 0;
        count.unknown |= at.self == Unknown;
    }
}

// Eight code units as the compiler's vector type, and a class of each as a lane mask (-1 where true).
using Units = uint16_t __attribute__((vector_size(16)));
using Mask = int16_t __attribute__((vector_size(16)));
constexpr size_t kLanes = 8;

Mask Within(Units units, uint16_t first, uint16_t count)
{
    return Units(units - first) < count;
}

Mask Is(Units units, uint16_t unit)
{
    return units == unit;
}

// Bit n set where lane n is.
uint32_t Bits(Mask mask)
{
#if defined(__SSE2__)
    return uint32_t(_mm_movemask_epi8(_mm_packs_epi16(__m128i(mask), _mm_setzero_si128())));
#else
    uint32_t bits = 0;
    for (size_t lane = 0; lane < kLanes; ++lane)
        bits |= uint32_t(mask[lane] & 1) << lane;
    return bits;
#endif
}

// The bits set in a byte; std::popcount is a call into the runtime on a processor without its
// instruction.
constexpr std::array<uint8_t, 256> kBitCounts = [] {
    std::array<uint8_t, 256> counts{};
    for (size_t byte = 0; byte < counts.size(); ++byte)
        counts[byte] = uint8_t((byte & 1) + counts[byte / 2]);
    return counts;
}();

// Eight code units at a time, judged as CountOneByOne judges each: each class made a bit per lane,
// so that the neighbours before are a shift; the rare joiner is looked at one by one. Returns where
// the units left for CountOneByOne begin.
size_t CountByEights(const Tables& tables, std::u16string_view text, QuickCount& count)
{
    // Two bits below each lane's own: the last two lanes of the eight before, Other at first.
    uint32_t letterOrDigitBefore = 0;
    uint32_t joinerBefore = 0;
    uint32_t unknown = 0;
    size_t place = 0;
    for (; place + kLanes <= text.size(); place += kLanes) {
        Units units;
        std::memcpy(&units, text.data() + place, sizeof units);
        const Mask letterOrDigit = Within(units, u'a', 26) | Within(units, u'A', 26) | Within(units, u'0', 10)
            | Within(units, 0x410, 0x40) | Is(units, 0x401) | Is(units, 0x451);
        const Mask joiner = Is(units, u'.') | Is(units, u',') | Is(units, u';') | Is(units, u'\'') | Is(units, 0xB7)
            | Is(units, 0x2018) | Is(units, 0x2019);
        const Mask known = (Within(units, 0, 0x80) & ~Is(units, u'_')) | letterOrDigit | joiner | Is(units, 0xA0)
            | Is(units, 0xAB) | Is(units, 0xBB) | Is(units, 0x2013) | Is(units, 0x2014) | Is(units, 0x2026);
        const uint32_t words = Bits(letterOrDigit) << 2 | letterOrDigitBefore;
        const uint32_t joiners = Bits(joiner) << 2 | joinerBefore;
        // Lane n's own bit is n + 2, the last's n + 1, the one before that's n.
        const uint32_t starts = words & ~(words << 1);
        const uint32_t joined = starts & joiners << 1 & words << 2;
        count.words += kBitCounts[(starts >> 2) & 0xFF];
        count.breaks += kBitCounts[Bits(Is(units, u'\r') | Is(units, u'\n'))];
        unknown |= ~Bits(known) & 0xFF;
        for (uint32_t lanes = joined >> 2; lanes != 0; lanes &= lanes - 1) {
            const size_t at = place + size_t(std::countr_zero(lanes));
            if (tables.joins[tables.classes[text[at - 2]]][tables.classes[text[at - 1]]][tables.classes[text[at]]])
                --count.words;
        }
        letterOrDigitBefore = words >> kLanes;
        joinerBefore = joiners >> kLanes;
    }
    count.unknown |= unknown != 0;
    return place;
}

// Words and characters for a text of the characters ClassOf knows; nothing for another.
std::optional<TextCounts> CountQuickly(std::u16string_view text)
{
    const Tables& tables = CountTables();
    QuickCount count;
    CountOneByOne(tables, text, CountByEights(tables, text, count), count);
    if (count.unknown)
        return std::nullopt;
    // No surrogate gets here: each code unit is a character.
    return TextCounts{count.words, uint32_t(text.size()) - count.breaks};
}

} // namespace

std::optional<uint32_t> CountWordsQuickly(std::u16string_view text)
{
    const std::optional<TextCounts> counts = CountQuickly(text);
    return counts ? std::optional(counts->words) : std::nullopt;
}

uint32_t CountWordsByBoundaries(std::u16string_view text)
{
    const auto* chars = reinterpret_cast<const QChar*>(text.data());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, chars, qsizetype(text.size()));
    uint32_t words = 0;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (HoldsLetterOrNumber(text.substr(size_t(start), size_t(end - start))))
            ++words;
        start = end;
    }
    return words;
}

TextCounts CountText(std::u16string_view text)
{
    if (const std::optional<TextCounts> quick = CountQuickly(text))
        return *quick;
    return {CountWordsByBoundaries(text), CountCharacters(text)};
}
