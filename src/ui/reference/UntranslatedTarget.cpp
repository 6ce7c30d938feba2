/*
 * Finds the next record still to translate and explains why a given record counts as one. The
 * session's match decides what is untranslated; this code turns its answers into positions and
 * messages and keeps no state between calls. When no record is left, the message also tells
 * whether the reference has records that the file lacks.
 */
#include "ui/reference/UntranslatedTarget.h"

#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "ui/window/TextPane.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

std::variant<StepTarget::Found, QString> UntranslatedTarget::Next(const std::optional<ChildRows>& from, bool forward)
{
    // As the reference is tested first, a user with nothing loaded is told to load it before the
    // file.
    if (!fSession.Reference())
        return QCoreApplication::translate("UntranslatedTarget", "Сначала загрузите эталон");
    const ReferenceMatch* match = fSession.Match();
    if (!match)
        return QCoreApplication::translate("UntranslatedTarget", "Сначала загрузите файл");
    // A missing start, or rows that lead to no record, reaches the match as null.
    const ReferenceMatch::Step step = match->NextUntranslated(from ? fSession.ItemAt(*from) : nullptr, forward);
    if (step.record)
        return Found{match->RowsOf(*step.record), step.wrapped};
    // Records only the reference has cannot be stepped to: they are not in the file.
    if (const size_t absent = match->OnlyInReferenceCount())
        return QCoreApplication::translate("UntranslatedTarget", "Все записи файла переведены; только в эталоне: %1")
            .arg(absent);
    return QCoreApplication::translate("UntranslatedTarget", "Все записи переведены");
}

std::optional<QString> UntranslatedTarget::Describe(const ChildRows& rows) const
{
    const ReferenceMatch* match = fSession.Match();
    const TItem* record = fSession.ItemAt(rows);
    // The null tests come first because IsUntranslated needs both a match and a record. Once a
    // record is translated, its note disappears here.
    if (!match || !record || !match->IsUntranslated(*record))
        return std::nullopt;
    // An untranslated record has one of two causes, so a text that is not empty must equal the
    // reference's.
    const QString why = record->FText.empty()
        ? QCoreApplication::translate("UntranslatedTarget", "Не переведено: текст пуст")
        : QCoreApplication::translate("UntranslatedTarget", "Не переведено: текст как в эталоне");
    // The reason judges the branch's own text, which the combined view leaves out; the suffix
    // tells the user why the text on screen may seem not to fit it.
    return fPane.CombinesBranch(*record) ? why
            + QCoreApplication::translate("UntranslatedTarget", " (собственный текст ветви, в сборном тексте его нет)")
                                         : why;
}
