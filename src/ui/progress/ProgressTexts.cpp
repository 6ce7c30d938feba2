#include "ui/progress/ProgressTexts.h"

#include "ui/window/RussianCount.h"

using namespace Qt::Literals::StringLiterals;

QString ShareTranslatedText(const WorkCounts& counts)
{
    return u"Переведено: %1 % слов, %2 % записей"_s.arg(PercentOf(counts.translated.words, counts.all.words))
        .arg(PercentOf(counts.translated.records, counts.all.records));
}

namespace {

QString CountsLine(const Counts& counts)
{
    return RussianCount(counts.records, u"запись"_s, u"записи"_s, u"записей"_s) + u", "_s
        + RussianCount(counts.words, u"слово"_s, u"слова"_s, u"слов"_s) + u", "_s
        + RussianCount(counts.characters, u"знак"_s, u"знака"_s, u"знаков"_s);
}

} // namespace

QString BranchCountsText(const WorkCounts& counts, bool withReference)
{
    if (!withReference)
        return CountsLine(counts.all);
    return u"К переводу: "_s + CountsLine(counts.all) + u"\nПереведено: "_s + CountsLine(counts.translated)
        + u" (%1 % слов)"_s.arg(PercentOf(counts.translated.words, counts.all.words));
}
