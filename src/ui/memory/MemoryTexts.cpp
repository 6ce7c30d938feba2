/*
 * Builds the status line's sentences from counts and names. The offer and the report of a fill
 * each end in the same optional note on records translated otherwise, and differ in what they say
 * after it. The counted words come from CountText, so that number and noun agree.
 */
#include "ui/memory/MemoryTexts.h"

#include "ui/window/CountText.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// "; 1 переведена иначе (не тронута)", or nothing.
QString OtherwiseNote(size_t translatedOtherwise, const QString& untouched)
{
    // With a count of zero the note vanishes together with its leading semicolon, so callers can
    // append it unconditionally.
    if (translatedOtherwise == 0)
        return {};
    return u"; "_s
        + CountText(translatedOtherwise, QT_TRANSLATE_N_NOOP("Count", "%n переведены"), "переведена", "переведены")
        + QCoreApplication::translate("MemoryTexts", " иначе") + untouched;
}

} // namespace

QString FillOfferText(size_t untranslated, size_t translatedOtherwise, const QString& key)
{
    // The pronoun follows the count: "её" for exactly 1, "их" for any other number. The three
    // values go in with one arg call, so a percent sign in one is not taken for a place to fill.
    return QCoreApplication::translate("MemoryTexts", "Тот же текст эталона ещё в %1 без перевода: %2 заполнит %3")
               .arg(CountText(untranslated, QT_TRANSLATE_N_NOOP("Count", "%n записях"), "записи", "записях"), key,
                    untranslated == 1 ? QCoreApplication::translate("MemoryTexts", "её")
                                      : QCoreApplication::translate("MemoryTexts", "их"))
        + OtherwiseNote(translatedOtherwise, {});
}

QString FilledText(size_t filled, size_t translatedOtherwise)
{
    // Unlike the offer, this adds that the other translations were kept, and does so just when
    // there are some.
    return QCoreApplication::translate("MemoryTexts", "Тем же переводом заполнено: %1")
               .arg(CountText(filled, QT_TRANSLATE_N_NOOP("Count", "%n записей"), "запись", "записи"))
        + OtherwiseNote(translatedOtherwise, QCoreApplication::translate("MemoryTexts", ", их перевод оставлен"));
}

QString UnreadableMemoryText(const QString& fileName, const QString& reason)
{
    // Both values are put in at once, so a file name containing "%2" stays as it is.
    return QCoreApplication::translate("MemoryTexts", "Не удалось прочитать память переводов %1: %2")
        .arg(fileName, reason);
}
