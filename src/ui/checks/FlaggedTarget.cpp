/*
 * Answers the navigator's two questions about flagged records: where the next one is and what is
 * wrong with it. Both answers come from FlaggedRecords as it stands at the call, so they can
 * change while a check runs.
 */
#include "ui/checks/FlaggedTarget.h"

#include "model/session/EditSession.h"
#include "model/session/FlaggedRecords.h"
#include "ui/checks/CheckTexts.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

std::variant<StepTarget::Found, QString> FlaggedTarget::Next(const std::optional<ChildRows>& from, bool forward)
{
    if (!fSession.Root())
        return QCoreApplication::translate("FlaggedTarget", "Сначала загрузите файл");
    // The optional becomes a pointer, with null for no starting record.
    const std::optional<FlaggedRecords::Step> step = fFlagged.Next(from ? &*from : nullptr, forward);
    // No step has two meanings, told apart by Running(): nothing is flagged yet, or the finished
    // check flagged nothing.
    if (!step)
        return fFlagged.Running() ? QCoreApplication::translate("FlaggedTarget", "Проверка ещё идёт: замечаний пока нет")
                                  : QCoreApplication::translate("FlaggedTarget", "Проверка: замечаний нет");
    return Found{step->rows, step->wrapped};
}

std::optional<QString> FlaggedTarget::Describe(const ChildRows& rows) const
{
    const TItem* record = fSession.ItemAt(rows);
    // Rows that lead to no item give no text at all, unlike a record without findings, which gets
    // a sentence.
    if (!record)
        return std::nullopt;
    const std::vector<Finding> findings = fFlagged.Describe(*record);
    const QString text = findings.empty()
        ? QCoreApplication::translate("FlaggedTarget", "Проверка: замечаний к записи нет")
        : ProblemsText(findings);
    // The steps go among the records found so far.
    return fFlagged.Running() ? text + QCoreApplication::translate("FlaggedTarget", " (проверка файла ещё идёт)") : text;
}
