#include "model/counts/TextCounts.h"

#include <QTextBoundaryFinder>

namespace {

// The classes of the word-break rules that matter between letters and digits; Unknown stands
// for a character the quick count leaves to the boundary finder.
enum class WordClass : uint8_t {
    Unknown,
    Other,
    Letter,
    Digit,
    // "_" joins whatever letters and digits it touches.
    Connector,
    // Between two letters only ("·"; Qt's rules leave the colon out).
    MidLetter,
    // Between two letters or two digits (the apostrophes).
    MidNumLet,
    // Between two digits only (",", ";" and, in Qt's rules, "." too: "end.Next" is two words).
    MidNum,
};

WordClass ClassOf(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return WordClass::Letter;
    if (c >= u'0' && c <= u'9')
        return WordClass::Digit;
    switch (c) {
    case u'_': return WordClass::Connector;
    case u'\u00B7': return WordClass::MidLetter;
    case u'\'':
    case u'\u2018':
    case u'\u2019': return WordClass::MidNumLet;
    case u'.':
    case u',':
    case u';': return WordClass::MidNum;
    // Dashes, guillemets, the ellipsis and the no-break space, as Russian texts use them.
    case u'\u00A0':
    case u'\u00AB':
    case u'\u00BB':
    case u'\u2013':
    case u'\u2014':
    case u'\u2026': return WordClass::Other;
    default: break;
    }
    // The Russian alphabet, Ё and ё included; the rest of the Cyrillic block holds combining marks.
    if ((c >= u'\u0410' && c <= u'\u044F') || c == u'\u0401' || c == u'\u0451')
        return WordClass::Letter;
    return c < 0x80 ? WordClass::Other : WordClass::Unknown;
}

bool InRun(WordClass c)
{
    return c == WordClass::Letter || c == WordClass::Digit || c == WordClass::Connector;
}

// Whether one character of class middle keeps a run ending in left and one starting with right
// one word ("don't", "3,5", "v1.2").
bool Joins(WordClass left, WordClass middle, WordClass right)
{
    if (left == WordClass::Letter && right == WordClass::Letter)
        return middle == WordClass::MidLetter || middle == WordClass::MidNumLet;
    if (left == WordClass::Digit && right == WordClass::Digit)
        return middle == WordClass::MidNum || middle == WordClass::MidNumLet;
    return false;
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

} // namespace

std::optional<uint32_t> CountWordsQuickly(std::u16string_view text)
{
    uint32_t words = 0;
    // The last run of letters, digits and connectors, and the characters after it.
    bool afterRun = false;
    WordClass runEnd = WordClass::Other;
    size_t gap = 0;
    WordClass gapClass = WordClass::Other;
    size_t i = 0;
    while (i < text.size()) {
        WordClass c = ClassOf(text[i]);
        if (c == WordClass::Unknown)
            return std::nullopt;
        if (!InRun(c)) {
            ++gap;
            gapClass = c;
            ++i;
            continue;
        }
        const WordClass runStart = c;
        bool holdsAlphanumeric = false;
        WordClass last = c;
        while (InRun(c)) {
            holdsAlphanumeric |= c != WordClass::Connector;
            last = c;
            if (++i == text.size())
                break;
            c = ClassOf(text[i]);
        }
        // A joined run continues a word already counted.
        const bool joined = afterRun && gap == 1 && Joins(runEnd, gapClass, runStart);
        if (!joined && holdsAlphanumeric)
            ++words;
        afterRun = true;
        runEnd = last;
        gap = 0;
    }
    return words;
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
    const std::optional<uint32_t> quick = CountWordsQuickly(text);
    return {quick ? *quick : CountWordsByBoundaries(text), CountCharacters(text)};
}
