/*
 * Finds the next record that differs from the reference and words the note shown for it. Both
 * methods ask the session for its current match on each call and store nothing between calls, so
 * loading another file or reference needs no reset here. When there is nothing to step to, Next
 * returns the message to show in place of a position.
 */
#include "ui/reference/DifferenceTarget.h"

#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "ui/window/TextPane.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

std::variant<StepTarget::Found, QString> DifferenceTarget::Next(const std::optional<ChildRows>& from, bool forward)
{
    // The reference is checked before the file, so with neither loaded the user is asked for the
    // reference first.
    if (!fSession.Reference())
        return QCoreApplication::translate("DifferenceTarget", "Сначала загрузите эталон");
    const ReferenceMatch* match = fSession.Match();
    if (!match)
        return QCoreApplication::translate("DifferenceTarget", "Сначала загрузите файл");
    // Null stands for "no starting record": it is passed both when from is empty and when its rows
    // lead to no record.
    const ReferenceMatch::Step step = match->NextMarked(from ? fSession.ItemAt(*from) : nullptr, forward);
    if (!step.record)
        return QCoreApplication::translate("DifferenceTarget", "Отличий от эталона нет");
    return Found{match->RowsOf(*step.record), step.wrapped};
}

std::optional<QString> DifferenceTarget::Describe(const ChildRows& rows) const
{
    const ReferenceMatch* match = fSession.Match();
    const TItem* record = fSession.ItemAt(rows);
    // Rows kept from before a change may lead to no record; that gives no note, as a matching text
    // does.
    if (!match || !record)
        return std::nullopt;
    switch (match->StateOf(*record)) {
    case ReferenceState::Missing:
        return QCoreApplication::translate("DifferenceTarget", "Записи нет в эталоне");
    case ReferenceState::Differs:
        // The combined text leaves the branch's own out: both parts may show the same.
        return fPane.CombinesBranch(*record)
            ? QCoreApplication::translate("DifferenceTarget",
                                          "Собственный текст ветви отличается от эталона (в сборном тексте его нет)")
            : QCoreApplication::translate("DifferenceTarget", "Текст отличается от эталона");
    case ReferenceState::Same:
        break;
    }
    return std::nullopt;
}
