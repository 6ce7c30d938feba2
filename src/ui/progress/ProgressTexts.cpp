/*
 * Puts counts into words for the status field and a branch's tooltip. Both take whole percents
 * from PercentOf, and the tooltip builds its lists of records, words and characters with one
 * helper.
 */
#include "ui/progress/ProgressTexts.h"

#include "ui/window/CountText.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

QString ShareTranslatedText(const WorkCounts& counts)
{
    // Each arg fills the lowest marker left, so words must come before records; a percent sign
    // followed by a space is no marker and stays.
    return QCoreApplication::translate("ProgressTexts", "Переведено: %1 % слов, %2 % записей")
        .arg(PercentOf(counts.translated.words, counts.all.words))
        .arg(PercentOf(counts.translated.records, counts.all.records));
}

namespace {

QString CountsLine(const Counts& counts)
{
    return CountText(counts.records, QT_TRANSLATE_N_NOOP("Count", "%n записей"), "запись", "записи") + u", "_s
        + CountText(counts.words, QT_TRANSLATE_N_NOOP("Count", "%n слов"), "слово", "слова") + u", "_s
        + CountText(counts.characters, QT_TRANSLATE_N_NOOP("Count", "%n знаков"), "знак", "знака");
}

} // namespace

QString BranchCountsText(const WorkCounts& counts, bool withReference)
{
    // With nothing to compare against, the totals stand alone without a heading.
    if (!withReference)
        return CountsLine(counts.all);
    return QCoreApplication::translate("ProgressTexts", "К переводу: ") + CountsLine(counts.all)
        + QCoreApplication::translate("ProgressTexts", "\nПереведено: ") + CountsLine(counts.translated)
        + QCoreApplication::translate("ProgressTexts", " (%1 % слов)")
              .arg(PercentOf(counts.translated.words, counts.all.words));
}
