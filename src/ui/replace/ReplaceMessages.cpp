#include "ui/replace/ReplaceMessages.h"

#include "ui/window/RussianCount.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

QString UnitName(char16_t unit)
{
    switch (unit) {
    case u'\r':
        return u"одиночный CR"_s;
    case u'\n':
        return u"одиночный LF"_s;
    case u'\0':
        return u"символ U+0000"_s;
    default:
        return u"непарный суррогат U+%1"_s.arg(QString::number(uint(unit), 16).toUpper().rightJustified(4, u'0'));
    }
}

// Which of the limits on one text's matching the pattern reached.
QString LimitText(MatchGaveUp::Reason reason, const std::string& detail)
{
    switch (reason) {
    case MatchGaveUp::Reason::Steps:
        return u"выражение требует слишком много перебора (больше %1 шагов)"_s.arg(
            QLocale(QLocale::Russian).toString(MatchLimits::kSteps));
    case MatchGaveUp::Reason::Time:
        return u"выражение требует слишком много работы (больше %1 с на одном тексте)"_s.arg(
            std::chrono::duration<double>(MatchLimits::kTextTime).count());
    case MatchGaveUp::Reason::Memory:
        return u"выражению нужно слишком много памяти (больше %1 МиБ)"_s.arg(MatchLimits::kStackBytes >> 20);
    case MatchGaveUp::Reason::Stopped:
    case MatchGaveUp::Reason::Failed:
        break;
    }
    return u"ошибка PCRE2: %1"_s.arg(QString::fromStdString(detail));
}

} // namespace

QString PatternErrorText(const PatternError& error)
{
    if (error.empty)
        return u"Введите, что искать"_s;
    // PCRE2's reason stays in its English, after a sentence that says what is wrong, and where.
    return u"Ошибка в регулярном выражении в позиции %1: %2"_s.arg(error.offset).arg(
        QString::fromStdString(error.reason));
}

QString TemplateErrorText(const TemplateError& error)
{
    const QString at = u"Ошибка в замене в позиции %1: "_s.arg(error.offset);
    switch (error.kind) {
    case TemplateError::Kind::UnknownEscape:
        return at + u"неизвестная последовательность \\%1 (можно \\0–\\9, \\n, \\t, \\\\)"_s.arg(QChar(error.character));
    case TemplateError::Kind::TrailingBackslash:
        return at + u"обратная косая черта в конце"_s;
    case TemplateError::Kind::NoSuchGroup:
        return at + u"в выражении нет группы %1"_s.arg(error.group);
    case TemplateError::Kind::Unstorable:
        return at + UnitName(error.character) + u": файл не может его хранить (перенос строки — \\n)"_s;
    }
    return at;
}

QString ReplaceStoppedText(const ReplaceStopped& stopped, const QString& record)
{
    if (stopped.reason() == ReplaceStopped::Reason::GaveUp) {
        if (stopped.gaveUp() == MatchGaveUp::Reason::Stopped)
            return u"Замена остановлена. Ничего не изменено."_s;
        return u"Замена не выполнена: на тексте записи %1 %2. Ничего не изменено."_s.arg(
            record, LimitText(stopped.gaveUp(), stopped.detail()));
    }
    return u"Замена не выполнена: в тексте записи %1 остался бы %2, а файл его не хранит. Ничего "
           u"не изменено."_s.arg(record, UnitName(stopped.unit()));
}

QString GaveUpText(const MatchGaveUp& error, const QString& record)
{
    if (error.reason() == MatchGaveUp::Reason::Stopped)
        return u"Поиск остановлен"_s;
    return u"Поиск остановлен на записи %1: %2"_s.arg(record, LimitText(error.reason(), error.what()));
}

QString UnstorableReplacementText(char16_t unit)
{
    return u"Замена не выполнена: в тексте остался бы %1, а файл его не хранит"_s.arg(UnitName(unit));
}

QString OccurrencesText(size_t occurrences, size_t records)
{
    return RussianCount(occurrences, u"вхождение"_s, u"вхождения"_s, u"вхождений"_s) + u" в "_s
        + RussianCount(records, u"записи"_s, u"записях"_s, u"записях"_s);
}
