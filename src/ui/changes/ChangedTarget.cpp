/*
 * Steps through the session's changed records and words the position of the one reached. Next()
 * remembers the rows and index of its last hit, and Describe() answers for those rows alone.
 */
#include "ui/changes/ChangedTarget.h"

#include "model/session/EditSession.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

std::variant<StepTarget::Found, QString> ChangedTarget::Next(const std::optional<ChildRows>& from, bool forward)
{
    // Nothing selected counts as the top row: the steps go to the first or the last.
    const std::optional<ChangedRecords::Step> step = fSession.Changes().Next(from.value_or(ChildRows{}), forward);
    if (!step)
        return QCoreApplication::translate("ChangedTarget", "Измененных записей нет");
    fLastRows = step->rows;
    fLastIndex = step->index;
    return Found{step->rows, step->wrapped};
}

std::optional<QString> ChangedTarget::Describe(const ChildRows& rows) const
{
    const TItem* record = fSession.ItemAt(rows);
    if (rows != fLastRows || !record || !fSession.Changes().IsChanged(*record))
        return std::nullopt;
    // The index counts from 0, so index 2 among 5 changed records reads "3 из 5". The total is
    // read anew, while the index stays that of the step.
    return QCoreApplication::translate("ChangedTarget", "Измененная запись %1 из %2")
        .arg(fLastIndex + 1)
        .arg(fSession.Changes().Count());
}
