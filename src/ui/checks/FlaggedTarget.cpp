#include "ui/checks/FlaggedTarget.h"

#include "model/session/EditSession.h"
#include "model/session/FlaggedRecords.h"
#include "ui/checks/CheckTexts.h"

using namespace Qt::Literals::StringLiterals;

std::variant<StepTarget::Found, QString> FlaggedTarget::Next(const std::optional<ChildRows>& from, bool forward)
{
    if (!fSession.Root())
        return u"Сначала загрузите файл"_s;
    const std::optional<FlaggedRecords::Step> step = fFlagged.Next(from ? &*from : nullptr, forward);
    if (!step)
        return fFlagged.Running() ? u"Проверка ещё идёт: замечаний пока нет"_s : u"Проверка: замечаний нет"_s;
    return Found{step->rows, step->wrapped};
}

std::optional<QString> FlaggedTarget::Describe(const ChildRows& rows) const
{
    const TItem* record = fSession.ItemAt(rows);
    if (!record)
        return std::nullopt;
    const std::vector<Finding> findings = fFlagged.Describe(*record);
    const QString text = findings.empty() ? u"Проверка: замечаний к записи нет"_s : ProblemsText(findings);
    // The steps go among the records found so far.
    return fFlagged.Running() ? text + u" (проверка файла ещё идёт)"_s : text;
}
