/*
 * Turns the errors and counts of find and replace into the Russian sentences shown in the replace
 * window. Each public function takes one error or pair of counts and returns finished text,
 * without touching the window or the session. UnitName and LimitText supply the fragments that
 * several of these sentences share.
 */
#include "ui/replace/ReplaceMessages.h"

#include "ui/window/CountText.h"

#include <QCoreApplication>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

// Any unit other than CR, LF and zero is called an unpaired surrogate, so callers must pass
// nothing else. For 0xD83D the result ends in "U+D83D".
QString UnitName(char16_t unit)
{
    switch (unit) {
    case u'\r':
        return QCoreApplication::translate("ReplaceMessages", "одиночный CR");
    case u'\n':
        return QCoreApplication::translate("ReplaceMessages", "одиночный LF");
    case u'\0':
        return QCoreApplication::translate("ReplaceMessages", "символ U+0000");
    default:
        return QCoreApplication::translate("ReplaceMessages", "непарный суррогат U+%1")
            .arg(QString::number(uint(unit), 16).toUpper().rightJustified(4, u'0'));
    }
}

// Which of the limits on one text's matching the pattern reached.
QString LimitText(MatchGaveUp::Reason reason, const std::string& detail)
{
    // Each limit is read from MatchLimits, so the message follows a change of the constant.
    switch (reason) {
    case MatchGaveUp::Reason::Steps:
        return QCoreApplication::translate("ReplaceMessages",
                                           "выражение требует слишком много перебора (больше %1 шагов)")
            .arg(QLocale(QLocale::Russian).toString(MatchLimits::kSteps));
    // Conversion to seconds as a double keeps fractions: a limit of 1500 ms would read 1.5.
    case MatchGaveUp::Reason::Time:
        return QCoreApplication::translate("ReplaceMessages",
                                           "выражение требует слишком много работы (больше %1 с на одном тексте)")
            .arg(std::chrono::duration<double>(MatchLimits::kTextTime).count());
    // Shifting by 20 divides by 1048576, turning bytes into whole MiB: 33554432 would give 32. A
    // remainder below one MiB is dropped.
    case MatchGaveUp::Reason::Memory:
        return QCoreApplication::translate("ReplaceMessages", "выражению нужно слишком много памяти (больше %1 МиБ)")
            .arg(MatchLimits::kStackBytes >> 20);
    // Both callers deal with Stopped before calling, so in practice it is Failed that reaches the
    // PCRE2 message below, the one place where detail is used.
    case MatchGaveUp::Reason::Stopped:
    case MatchGaveUp::Reason::Failed:
        break;
    }
    return QCoreApplication::translate("ReplaceMessages", "ошибка PCRE2: %1").arg(QString::fromStdString(detail));
}

} // namespace

// An empty pattern is answered first, without its offset or reason. Otherwise the reason is
// inserted last, so a percent sign and digit inside it are not taken for a placeholder.
QString PatternErrorText(const PatternError& error)
{
    if (error.empty)
        return QCoreApplication::translate("ReplaceMessages", "Введите, что искать");
    // PCRE2's reason stays in its English, after a sentence that says what is wrong, and where.
    return QCoreApplication::translate("ReplaceMessages", "Ошибка в регулярном выражении в позиции %1: %2")
        .arg(error.offset)
        .arg(QString::fromStdString(error.reason));
}

QString TemplateErrorText(const TemplateError& error)
{
    // The position opens the message for every kind, so it is built once and each case appends its
    // own explanation.
    const QString at
        = QCoreApplication::translate("ReplaceMessages", "Ошибка в замене в позиции %1: ").arg(error.offset);
    switch (error.kind) {
    case TemplateError::Kind::UnknownEscape:
        return at
            + QCoreApplication::translate("ReplaceMessages",
                                          "неизвестная последовательность \\%1 (можно \\0–\\9, \\n, \\t, \\\\)")
                  .arg(QChar(error.character));
    case TemplateError::Kind::TrailingBackslash:
        return at + QCoreApplication::translate("ReplaceMessages", "обратная косая черта в конце");
    case TemplateError::Kind::NoSuchGroup:
        return at + QCoreApplication::translate("ReplaceMessages", "в выражении нет группы %1").arg(error.group);
    case TemplateError::Kind::Unstorable:
        return at + UnitName(error.character)
            + QCoreApplication::translate("ReplaceMessages", ": файл не может его хранить (перенос строки — \\n)");
    }
    return at;
}

QString ReplaceStoppedText(const ReplaceStopped& stopped, const QString& record)
{
    if (stopped.reason() == ReplaceStopped::Reason::GaveUp) {
        // A stop the user asked for is no failure: it names neither record nor limit, but still
        // says that nothing was changed.
        if (stopped.gaveUp() == MatchGaveUp::Reason::Stopped)
            return QCoreApplication::translate("ReplaceMessages", "Замена остановлена. Ничего не изменено.");
        // Both strings go into a single arg call, which fills the placeholders in one pass. With
        // chained calls, a record path containing "%2" would be filled in by the second.
        return QCoreApplication::translate("ReplaceMessages",
                                           "Замена не выполнена: на тексте записи %1 %2. Ничего не изменено.")
            .arg(record, LimitText(stopped.gaveUp(), stopped.detail()));
    }
    return QCoreApplication::translate(
               "ReplaceMessages",
               "Замена не выполнена: в тексте записи %1 остался бы %2, а файл его не хранит. Ничего "
               "не изменено.")
        .arg(record, UnitName(stopped.unit()));
}

// The find counterpart of ReplaceStoppedText. It makes no promise about unchanged texts, since
// ReplaceOne also ends up here when the search that follows a finished replacement gives up.
QString GaveUpText(const MatchGaveUp& error, const QString& record)
{
    if (error.reason() == MatchGaveUp::Reason::Stopped)
        return QCoreApplication::translate("ReplaceMessages", "Поиск остановлен");
    return QCoreApplication::translate("ReplaceMessages", "Поиск остановлен на записи %1: %2")
        .arg(record, LimitText(error.reason(), error.what()));
}

// Takes no record, unlike ReplaceStoppedText: ReplaceOne works on the text already on screen.
QString UnstorableReplacementText(char16_t unit)
{
    return QCoreApplication::translate("ReplaceMessages",
                                       "Замена не выполнена: в тексте остался бы %1, а файл его не хранит")
        .arg(UnitName(unit));
}

// The nouns take different cases. After "в" the forms for 2 and 5 coincide ("записях"), while the
// first noun needs "вхождения" for 2 and "вхождений" for 5. ReplaceAll uses the result both in its
// question and in its final report.
QString OccurrencesText(size_t occurrences, size_t records)
{
    return CountText(occurrences, QT_TRANSLATE_N_NOOP("Count", "%n вхождений"), "вхождение", "вхождения")
        + QCoreApplication::translate("ReplaceMessages", " в ")
        + CountText(records, QT_TRANSLATE_N_NOOP("Count", "%n записях"), "записи", "записях");
}
