#include "ui/checks/CheckTexts.h"

#include "model/checks/FindingText.h"
#include "ui/views/UiText.h"
#include "ui/window/RussianCount.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

QString Quoted(std::u16string_view text)
{
    return u'«' + ToQString(VisibleBlanks(text)) + u'»';
}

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
    const bool printable = character.size() > 1 || character[0] >= 0x20;
    return (printable ? Quoted(character) + u' ' : QString()) + ToQString(CodePointName(character));
}

QString LoneBreaks(const Finding& finding)
{
    return (finding.found.size() == 1 ? u"одиночный "_s + ToQString(finding.found[0]) : u"одиночные CR и LF"_s)
        + u" вместо CR LF"_s;
}

QString NewCharacters(const Finding& finding)
{
    QStringList names;
    for (const std::u16string& character : finding.found)
        names << CharacterName(character);
    return (names.size() == 1 ? u"в шрифтах игры может не быть символа "_s : u"в шрифтах игры может не быть символов "_s)
        + names.join(u", "_s);
}

QString CharactersOutside(const Finding& finding)
{
    QStringList names;
    for (const std::u16string& character : finding.found)
        names << CharacterName(character);
    return (names.size() == 1 ? u"символа нет в файле символов шрифтов: "_s : u"символов нет в файле символов шрифтов: "_s)
        + names.join(u", "_s);
}

QString LineLength(const Finding& finding)
{
    const QString length = RussianCount(finding.count, u"знак"_s, u"знака"_s, u"знаков"_s);
    if (finding.reference == 0)
        return u"строка %1 длиннее допустимого: %2, допустимо до %3"_s.arg(finding.line).arg(length).arg(finding.limit);
    return u"строка %1 длиннее эталонной: %2, в эталоне %3, допустимо до %4"_s.arg(finding.line)
        .arg(length)
        .arg(finding.reference)
        .arg(finding.limit);
}

QString Blanks(const Finding& finding)
{
    const auto shown = [](const std::u16string& blanks) { return blanks.empty() ? u"ничего"_s : Quoted(blanks); };
    const QString sides[] = {u"в начале"_s, u"в конце"_s};
    QStringList differences;
    for (size_t side = 0; side < 2; ++side) {
        if (finding.found[side] != finding.expected[side])
            differences << sides[side] + u' ' + shown(finding.found[side]) + u", а в эталоне "_s
                    + shown(finding.expected[side]);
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

QString Differences(const Finding& finding, const Nouns& nouns)
{
    const QString ours = Listed(finding.found);
    const QString theirs = Listed(finding.expected);
    if (finding.found.empty())
        return u"нет "_s + (finding.expected.size() == 1 ? nouns.missingOne : nouns.missingMany) + u' ' + theirs
            + u" из эталона"_s;
    if (finding.expected.empty())
        return (finding.found.size() == 1 ? nouns.extraOne : nouns.extraMany) + u' ' + ours
            + (finding.found.size() == 1 ? u", в эталоне его нет"_s : u", в эталоне их нет"_s);
    return ours + u" вместо "_s + theirs + u" из эталона"_s;
}

// "нет перевода «map» или «chart» для «карты»", for each term.
QString GlossaryTerms(const Finding& finding)
{
    QStringList terms;
    for (size_t i = 0; i < finding.found.size(); ++i) {
        QStringList translations;
        for (const QString& translation : ToQString(finding.expected[i]).split(u'|'))
            translations << Quoted(translation.toStdU16String());
        terms << u"нет перевода "_s + translations.join(u" или "_s) + u" для "_s + Quoted(finding.found[i]);
    }
    return terms.join(u"; "_s);
}

QString EndMarks(const Finding& finding)
{
    const std::u16string& ours = finding.found[0];
    const std::u16string& theirs = finding.expected[0];
    if (ours.empty())
        return u"нет знака "_s + Quoted(theirs) + u" из эталона"_s;
    if (theirs.empty())
        return u"лишний знак "_s + Quoted(ours) + u", в эталоне его нет"_s;
    return Quoted(ours) + u" вместо "_s + Quoted(theirs) + u" из эталона"_s;
}

// "строчная «т», а в эталоне заглавная «T»".
QString StartCases(const Finding& finding)
{
    const auto letter = [](const std::u16string& letter) {
        return (QChar::isUpper(letter[0]) ? u"заглавная "_s : u"строчная "_s) + Quoted(letter);
    };
    return letter(finding.found[0]) + u", а в эталоне "_s + letter(finding.expected[0]);
}

// "латинская «o» на 2-м месте в слове «сorабль»".
QString StrayLetter(const Finding& finding)
{
    const char16_t letter = finding.found[0][0];
    return (letter < 0x400 ? u"латинская "_s : u"кириллическая "_s) + Quoted(finding.found[0])
        + u" на %1-м месте в слове "_s.arg(finding.count) + Quoted(finding.found[1]);
}

} // namespace

QString CheckTitle(CheckId check)
{
    return ToQString(InfoOf(check).title);
}

QString ProblemText(const Finding& finding)
{
    switch (finding.check) {
    case CheckId::LineBreak:
        return LoneBreaks(finding);
    case CheckId::NewCharacter:
        return NewCharacters(finding);
    case CheckId::Empty:
        return u"в эталоне текст есть"_s;
    case CheckId::LineCount:
        return RussianCount(finding.count, u"строка"_s, u"строки"_s, u"строк"_s) + u", а в эталоне "_s
            + QString::number(finding.limit);
    case CheckId::LineLength:
        return LineLength(finding);
    case CheckId::Whitespace:
        return Blanks(finding);
    case CheckId::DoubleSpace:
        return u"в строке %1"_s.arg(finding.line);
    case CheckId::Numbers:
        return Differences(finding, {u"числа"_s, u"чисел"_s, u"лишнее число"_s, u"лишние числа"_s});
    case CheckId::EndPunctuation:
        return EndMarks(finding);
    case CheckId::Codes:
        return Differences(finding, {u"кода"_s, u"кодов"_s, u"лишний код"_s, u"лишние коды"_s});
    case CheckId::Brackets:
        if (finding.found[0] == u"\"")
            return Quoted(finding.found[0]) + u" без пары: их нечетное число"_s;
        return finding.expected.empty() ? Quoted(finding.found[0]) + u" без открывающей"_s
                                        : Quoted(finding.found[0]) + u" без закрывающей "_s + Quoted(finding.expected[0]);
    case CheckId::Unchanged:
        return u"текст не переведен"_s;
    case CheckId::Inconsistent:
        return u"в других записях тот же текст эталона переведен иначе ("_s
            + RussianCount(finding.count, u"вариант"_s, u"варианта"_s, u"вариантов"_s) + u')';
    case CheckId::Glossary:
        return GlossaryTerms(finding);
    case CheckId::DoubledWord:
        return Quoted(finding.found[0]) + u" дважды подряд в строке %1"_s.arg(finding.line);
    case CheckId::StartCase:
        return StartCases(finding);
    case CheckId::MixedScript:
        return StrayLetter(finding);
    case CheckId::Spelling:
        return (finding.found.size() == 1 ? u"неизвестное слово: "_s : u"неизвестные слова: "_s) + Listed(finding.found);
    case CheckId::Characters:
        return CharactersOutside(finding);
    }
    return {};
}

QString ProblemsText(const std::vector<Finding>& findings)
{
    QStringList problems;
    for (const Finding& finding : findings)
        problems << ToQString(InfoOf(finding.check).label) + u": "_s + ProblemText(finding);
    return problems.join(u"; "_s);
}
