#include "ui/memory/MemoryTexts.h"

#include "ui/window/RussianCount.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// "; 1 переведена иначе (не тронута)", or nothing.
QString OtherwiseNote(size_t translatedOtherwise, const QString& untouched)
{
    if (translatedOtherwise == 0)
        return {};
    return u"; "_s + RussianCount(translatedOtherwise, u"переведена"_s, u"переведены"_s, u"переведены"_s)
        + u" иначе"_s + untouched;
}

} // namespace

QString FillOfferText(size_t untranslated, size_t translatedOtherwise, const QString& key)
{
    return u"Тот же текст эталона ещё в %1 без перевода: %2 заполнит %3"_s.arg(
               RussianCount(untranslated, u"записи"_s, u"записях"_s, u"записях"_s), key,
               untranslated == 1 ? u"её"_s : u"их"_s)
        + OtherwiseNote(translatedOtherwise, {});
}

QString FilledText(size_t filled, size_t translatedOtherwise)
{
    return u"Тем же переводом заполнено: %1"_s.arg(RussianCount(filled, u"запись"_s, u"записи"_s, u"записей"_s))
        + OtherwiseNote(translatedOtherwise, u", их перевод оставлен"_s);
}

QString UnreadableMemoryText(const QString& fileName, const QString& reason)
{
    return u"Не удалось прочитать память переводов %1: %2"_s.arg(fileName, reason);
}
