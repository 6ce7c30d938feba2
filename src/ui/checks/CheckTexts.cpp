/*
 * Puts the findings of the text checks into Russian phrases. ProblemText() picks the wording by
 * the check, and the helpers above it build the longer ones. What found, expected, count, limit
 * and reference mean depends on the check, so the code that fills a Finding and its branch here
 * must agree. Several branches read found[0] or expected[0] without testing the size: a finding of
 * such a check must bring those entries. ProblemsText() joins the labelled phrases of several
 * findings into one line.
 */
#include "ui/checks/CheckTexts.h"

#include "model/checks/FindingText.h"
#include "ui/views/CheckNames.h"
#include "ui/views/UiText.h"
#include "ui/window/CountText.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text goes through VisibleBlanks() before it is quoted; Listed() shows its items as they
// stand and without quotes.
QString Quoted(std::u16string_view text)
{
    return u'«' + ToQString(VisibleBlanks(text)) + u'»';
}

// An empty list gives an empty string, which Differences() relies on: it builds both sides before
// it knows whether one is empty.
QString Listed(const std::vector<std::u16string>& items)
{
    QStringList texts;
    for (const std::u16string& item : items)
        texts << ToQString(item);
    return texts.join(u", "_s);
}

// A character by its code point, after the character itself unless that is a control
// character, which would vanish in the status line.
QString CharacterName(const std::u16string& character)
{
    // More than one unit, such as a surrogate pair, is taken as printable without a look at its
    // value. A tab (0x09) is given by its code point name alone, while "é" (0xE9) comes quoted
    // with the name after it.
    const bool printable = character.size() > 1 || character[0] >= 0x20;
    return (printable ? Quoted(character) + u' ' : QString()) + ToQString(CodePointName(character));
}

QString LoneBreaks(const Finding& finding)
{
    // A single entry is printed as it is; otherwise the fixed phrase names both kinds and the
    // entries are not read.
    return (finding.found.size() == 1
                ? QCoreApplication::translate("CheckTexts", "одиночный ") + ToQString(finding.found[0])
                : QCoreApplication::translate("CheckTexts", "одиночные CR и LF"))
        + QCoreApplication::translate("CheckTexts", " вместо CR LF");
}

QString NewCharacters(const Finding& finding)
{
    QStringList names;
    for (const std::u16string& character : finding.found)
        names << CharacterName(character);
    return (names.size() == 1 ? QCoreApplication::translate("CheckTexts", "в шрифтах игры может не быть символа ")
                              : QCoreApplication::translate("CheckTexts", "в шрифтах игры может не быть символов "))
        + names.join(u", "_s);
}

QString CharactersOutside(const Finding& finding)
{
    QStringList names;
    for (const std::u16string& character : finding.found)
        names << CharacterName(character);
    return (names.size() == 1 ? QCoreApplication::translate("CheckTexts", "символа нет в файле символов шрифтов: ")
                              : QCoreApplication::translate("CheckTexts", "символов нет в файле символов шрифтов: "))
        + names.join(u", "_s);
}

QString LineLength(const Finding& finding)
{
    // The three forms are those Russian needs after a number: 5 знаков, 1 знак, 2 знака.
    const QString length = CountText(finding.count, QT_TRANSLATE_N_NOOP("Count", "%n знаков"), "знак", "знака");
    if (finding.reference == 0)
        return QCoreApplication::translate("CheckTexts", "строка %1 длиннее допустимого: %2, допустимо до %3")
            .arg(finding.line)
            .arg(length)
            .arg(finding.limit);
    // Each arg() fills the lowest-numbered marker left, so the calls must keep the order of the
    // numbers.
    return QCoreApplication::translate("CheckTexts", "строка %1 длиннее эталонной: %2, в эталоне %3, допустимо до %4")
        .arg(finding.line)
        .arg(length)
        .arg(finding.reference)
        .arg(finding.limit);
}

QString Blanks(const Finding& finding)
{
    const auto shown = [](const std::u16string& blanks) {
        // An empty run is named in words, since a pair of quotes with nothing between them would
        // be easy to misread.
        return blanks.empty() ? QCoreApplication::translate("CheckTexts", "ничего") : Quoted(blanks);
    };
    // The order matches the entries of found and expected: 0 is the start of the text, 1 the end.
    // Both lists must hold two entries, empty strings included.
    const QString sides[]
        = {QCoreApplication::translate("CheckTexts", "в начале"), QCoreApplication::translate("CheckTexts", "в конце")};
    QStringList differences;
    for (size_t side = 0; side < 2; ++side) {
        // A side that agrees with the reference is left out, so the phrase covers one end or both.
        if (finding.found[side] != finding.expected[side])
            differences << sides[side] + u' ' + shown(finding.found[side])
                    + QCoreApplication::translate("CheckTexts", ", а в эталоне ") + shown(finding.expected[side]);
    }
    return differences.join(u"; "_s);
}

// The words for what numbers or codes differ in: the one and the many of the noun missing
// ("нет числа", "нет чисел") and of the noun extra ("лишнее число", "лишние числа").
struct Nouns {
    QString missingOne;
    QString missingMany;
    QString extraOne;
    QString extraMany;
};

// Words three cases. Found 5 against expected 7 gives "5 вместо 7 из эталона"; nothing found
// against 7 and 8 gives "нет чисел 7, 8 из эталона"; found 5 with nothing expected gives "лишнее
// число 5, в эталоне его нет". The nouns come ready in both numbers because "нет" asks for another
// grammatical case than "лишний".
QString Differences(const Finding& finding, const Nouns& nouns)
{
    const QString ours = Listed(finding.found);
    const QString theirs = Listed(finding.expected);
    if (finding.found.empty())
        return QCoreApplication::translate("CheckTexts", "нет ")
            + (finding.expected.size() == 1 ? nouns.missingOne : nouns.missingMany) + u' ' + theirs
            + QCoreApplication::translate("CheckTexts", " из эталона");
    if (finding.expected.empty())
        return (finding.found.size() == 1 ? nouns.extraOne : nouns.extraMany) + u' ' + ours
            + (finding.found.size() == 1 ? QCoreApplication::translate("CheckTexts", ", в эталоне его нет")
                                         : QCoreApplication::translate("CheckTexts", ", в эталоне их нет"));
    return ours + QCoreApplication::translate("CheckTexts", " вместо ") + theirs
        + QCoreApplication::translate("CheckTexts", " из эталона");
}

// "нет перевода «map» или «chart» для «карты»", for each term.
QString GlossaryTerms(const Finding& finding)
{
    QStringList terms;
    // The lists run in parallel: found[i] is the term and expected[i] its accepted translations,
    // separated by "|". expected must be at least as long as found.
    for (size_t i = 0; i < finding.found.size(); ++i) {
        QStringList translations;
        // split() returns a list of its own, which the loop keeps alive; the converted string it
        // was cut from may end before the first pass.
        for (const QString& translation : ToQString(finding.expected[i]).split(u'|'))
            translations << Quoted(translation.toStdU16String());
        terms << QCoreApplication::translate("CheckTexts", "нет перевода ")
                + translations.join(QCoreApplication::translate("CheckTexts", " или "))
                + QCoreApplication::translate("CheckTexts", " для ") + Quoted(finding.found[i]);
    }
    return terms.join(u"; "_s);
}

QString EndMarks(const Finding& finding)
{
    // Here a missing mark is an empty string inside the list, not an empty list as in
    // Differences(), so both lists need their first entry.
    const std::u16string& ours = finding.found[0];
    const std::u16string& theirs = finding.expected[0];
    if (ours.empty())
        return QCoreApplication::translate("CheckTexts", "нет знака ") + Quoted(theirs)
            + QCoreApplication::translate("CheckTexts", " из эталона");
    if (theirs.empty())
        return QCoreApplication::translate("CheckTexts", "лишний знак ") + Quoted(ours)
            + QCoreApplication::translate("CheckTexts", ", в эталоне его нет");
    return Quoted(ours) + QCoreApplication::translate("CheckTexts", " вместо ") + Quoted(theirs)
        + QCoreApplication::translate("CheckTexts", " из эталона");
}

// "строчная «т», а в эталоне заглавная «T»".
QString StartCases(const Finding& finding)
{
    const auto letter = [](const std::u16string& letter) {
        // Whatever is not uppercase is called "строчная".
        return (QChar::isUpper(letter[0]) ? QCoreApplication::translate("CheckTexts", "заглавная ")
                                          : QCoreApplication::translate("CheckTexts", "строчная "))
            + Quoted(letter);
    };
    return letter(finding.found[0]) + QCoreApplication::translate("CheckTexts", ", а в эталоне ")
        + letter(finding.expected[0]);
}

// "латинская «o» на 2-м месте в слове «сorабль»".
QString StrayLetter(const Finding& finding)
{
    // The Cyrillic block begins at U+0400, and everything below is called Latin: "o" (U+006F) is
    // "латинская", "о" (U+043E) is "кириллическая". found[0] is the letter, found[1] the whole
    // word, and count its place, printed unchanged.
    const char16_t letter = finding.found[0][0];
    return (letter < 0x400 ? QCoreApplication::translate("CheckTexts", "латинская ")
                           : QCoreApplication::translate("CheckTexts", "кириллическая "))
        + Quoted(finding.found[0])
        + QCoreApplication::translate("CheckTexts", " на %1-м месте в слове ").arg(finding.count)
        + Quoted(finding.found[1]);
}

} // namespace

QString ProblemText(const Finding& finding)
{
    // Without a default label a compiler can warn when a new CheckId has no wording here.
    switch (finding.check) {
    case CheckId::LineBreak:
        return LoneBreaks(finding);
    case CheckId::NewCharacter:
        return NewCharacters(finding);
    case CheckId::Empty:
        return QCoreApplication::translate("CheckTexts", "в эталоне текст есть");
    case CheckId::LineCount:
        // For this check limit carries the number of lines in the reference.
        return CountText(finding.count, QT_TRANSLATE_N_NOOP("Count", "%n строк"), "строка", "строки")
            + QCoreApplication::translate("CheckTexts", ", а в эталоне ") + QString::number(finding.limit);
    case CheckId::LineLength:
        return LineLength(finding);
    case CheckId::Whitespace:
        return Blanks(finding);
    case CheckId::DoubleSpace:
        return QCoreApplication::translate("CheckTexts", "в строке %1").arg(finding.line);
    case CheckId::Numbers:
        // The nouns are matched by position: missing one, missing many, extra one, extra many.
        return Differences(finding,
                           {QCoreApplication::translate("CheckTexts", "числа"),
                            QCoreApplication::translate("CheckTexts", "чисел"),
                            QCoreApplication::translate("CheckTexts", "лишнее число"),
                            QCoreApplication::translate("CheckTexts", "лишние числа")});
    case CheckId::EndPunctuation:
        return EndMarks(finding);
    case CheckId::Codes:
        return Differences(finding,
                           {QCoreApplication::translate("CheckTexts", "кода"),
                            QCoreApplication::translate("CheckTexts", "кодов"),
                            QCoreApplication::translate("CheckTexts", "лишний код"),
                            QCoreApplication::translate("CheckTexts", "лишние коды")});
    case CheckId::Brackets:
        // A straight quote looks the same at both ends, so neither an opening nor a closing one
        // can be named, only the odd number. This must be settled before expected is consulted.
        if (finding.found[0] == u"\"")
            return Quoted(finding.found[0]) + QCoreApplication::translate("CheckTexts", " без пары: их нечетное число");
        // An empty expected stands for a closing bracket with no opening one: ")" gives "«)» без
        // открывающей". For "(" it holds the closing bracket that is missing.
        return finding.expected.empty()
            ? Quoted(finding.found[0]) + QCoreApplication::translate("CheckTexts", " без открывающей")
            : Quoted(finding.found[0]) + QCoreApplication::translate("CheckTexts", " без закрывающей ")
                + Quoted(finding.expected[0]);
    case CheckId::Unchanged:
        return QCoreApplication::translate("CheckTexts", "текст не переведен");
    case CheckId::Inconsistent:
        // The bracket opened at the end of this phrase is closed by the character added after the
        // count.
        return QCoreApplication::translate("CheckTexts", "в других записях тот же текст эталона переведен иначе (")
            + CountText(finding.count, QT_TRANSLATE_N_NOOP("Count", "%n вариантов"), "вариант", "варианта") + u')';
    case CheckId::Glossary:
        return GlossaryTerms(finding);
    case CheckId::DoubledWord:
        // arg() applies to the translated part alone, before the joining, so a "%1" inside the
        // quoted word stays as it is.
        return Quoted(finding.found[0])
            + QCoreApplication::translate("CheckTexts", " дважды подряд в строке %1").arg(finding.line);
    case CheckId::StartCase:
        return StartCases(finding);
    case CheckId::MixedScript:
        return StrayLetter(finding);
    case CheckId::Spelling:
        return (finding.found.size() == 1 ? QCoreApplication::translate("CheckTexts", "неизвестное слово: ")
                                          : QCoreApplication::translate("CheckTexts", "неизвестные слова: "))
            + Listed(finding.found);
    case CheckId::Characters:
        return CharactersOutside(finding);
    }
    // Reached only by a value that has no case above; the phrase is then empty.
    return {};
}

QString ProblemsText(const std::vector<Finding>& findings)
{
    // The findings keep their order, and no findings give an empty string. Blanks() and
    // GlossaryTerms() use "; " inside a phrase too, so the result cannot be split back into
    // findings.
    QStringList problems;
    for (const Finding& finding : findings)
        problems << CheckLabel(finding.check) + u": "_s + ProblemText(finding);
    return problems.join(u"; "_s);
}
