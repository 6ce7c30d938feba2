#include "ui/checks/CheckTexts.h"

#include "model/checks/FindingText.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

QString Quoted(std::u16string_view text)
{
    return u"«"_s + Q(VisibleBlanks(text)) + u"»"_s;
}

// The side of a comparison: its items, or a dash for none.
QString Side(const std::vector<std::u16string>& items)
{
    QStringList texts;
    for (const std::u16string& item : items)
        texts << Q(item);
    return texts.isEmpty() ? u"—"_s : texts.join(u", "_s);
}

QString Mark(const std::u16string& mark)
{
    return mark.empty() ? u"нет"_s : Quoted(mark);
}

QString Label(CheckId check)
{
    switch (check) {
    case CheckId::LineBreak: return u"Переносы строк"_s;
    case CheckId::NewCharacter: return u"Новые символы"_s;
    case CheckId::Empty: return u"Пустой текст"_s;
    case CheckId::LineCount: return u"Строки"_s;
    case CheckId::LineLength: return u"Длина строки"_s;
    case CheckId::Whitespace: return u"Пробелы по краям"_s;
    case CheckId::DoubleSpace: return u"Два пробела подряд"_s;
    case CheckId::Numbers: return u"Числа"_s;
    case CheckId::EndPunctuation: return u"Знак в конце"_s;
    case CheckId::Codes: return u"Коды"_s;
    case CheckId::Brackets: return u"Скобки и кавычки"_s;
    case CheckId::Unchanged: return u"Как в эталоне"_s;
    }
    return {};
}

QString Detail(const Finding& finding)
{
    switch (finding.check) {
    case CheckId::LineBreak: {
        QStringList kinds;
        for (const std::u16string& kind : finding.found)
            kinds << u"одиночный "_s + Q(kind);
        return kinds.join(u", "_s);
    }
    case CheckId::NewCharacter: {
        QStringList characters;
        for (const std::u16string& character : finding.found) {
            const bool printable = character.size() > 1 || character[0] >= 0x20;
            characters << (printable ? Quoted(character) + u' ' : QString()) + Q(CodePointName(character));
        }
        return characters.join(u", "_s);
    }
    case CheckId::Empty:
        return u"в эталоне текст есть"_s;
    case CheckId::LineCount:
        return u"%1 ≠ %2"_s.arg(finding.count).arg(finding.limit);
    case CheckId::LineLength:
        return u"%1 — %2 > %3"_s.arg(finding.line).arg(finding.count).arg(finding.limit);
    case CheckId::Whitespace: {
        QStringList sides;
        const QString names[] = {u"в начале"_s, u"в конце"_s};
        for (size_t side = 0; side < 2; ++side) {
            if (finding.found[side] != finding.expected[side])
                sides << names[side] + u' ' + Quoted(finding.found[side]) + u" ≠ "_s + Quoted(finding.expected[side]);
        }
        return sides.join(u", "_s);
    }
    case CheckId::DoubleSpace:
        return u"строка %1"_s.arg(finding.line);
    case CheckId::Numbers:
    case CheckId::Codes:
        return Side(finding.found) + u" ≠ "_s + Side(finding.expected);
    case CheckId::EndPunctuation:
        return Mark(finding.found[0]) + u" ≠ "_s + Mark(finding.expected[0]);
    case CheckId::Brackets:
        return Quoted(finding.found[0]) + (finding.expected.empty() ? u" без открывающей"_s : u" без закрывающей"_s);
    case CheckId::Unchanged:
        return u"текст не переведен"_s;
    }
    return {};
}

} // namespace

QString CheckTitle(CheckId check)
{
    switch (check) {
    case CheckId::LineBreak: return u"Переносы строк: одиночные CR и LF"_s;
    case CheckId::NewCharacter: return u"Символы, которых нет в эталоне или в загруженном файле"_s;
    case CheckId::Empty: return u"Пустой текст при непустом в эталоне"_s;
    case CheckId::LineCount: return u"Число строк как в эталоне"_s;
    case CheckId::LineLength: return u"Длина строк"_s;
    case CheckId::Whitespace: return u"Пробелы и переносы в начале и в конце"_s;
    case CheckId::DoubleSpace: return u"Два пробела подряд"_s;
    case CheckId::Numbers: return u"Числа как в эталоне"_s;
    case CheckId::EndPunctuation: return u"Знак в конце как в эталоне"_s;
    case CheckId::Codes: return u"Коды как в эталоне: %d, {…}, <…>, […], \\n"_s;
    case CheckId::Brackets: return u"Парные скобки и кавычки"_s;
    case CheckId::Unchanged: return u"Текст как в эталоне (эталон на языке оригинала)"_s;
    }
    return {};
}

QString ProblemsText(const std::vector<Finding>& findings)
{
    QStringList problems;
    for (const Finding& finding : findings)
        problems << Label(finding.check) + u": "_s + Detail(finding);
    return problems.join(u"; "_s);
}
