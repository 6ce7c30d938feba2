/*
 * Steps through the matches of the last find and words the position for the user. The matches and
 * the last step live in the edit session, so nothing here needs refreshing after a new find: Next
 * moves the step, and Describe reads it back.
 */
#include "ui/search/MatchTarget.h"

#include "model/session/EditSession.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

std::variant<StepTarget::Found, QString> MatchTarget::Next(const std::optional<ChildRows>& from, bool forward)
{
    const MatchStepper& matches = fSession.Matches();
    if (!matches.HasFind())
        return QCoreApplication::translate("MatchTarget", "Сначала выполните поиск");
    if (matches.Count() == 0)
        return QCoreApplication::translate("MatchTarget", "Ничего не найдено");
    const MatchStepper::Step step = fSession.StepToMatch(from, forward);
    const std::span<const uint32_t> rows = matches.RowsOf(step.match);
    // The span only views the rows, so the result takes a copy of its own.
    return Found{ChildRows(rows.begin(), rows.end()), step.wrapped};
}

std::optional<QString> MatchTarget::Describe(const ChildRows& rows) const
{
    const MatchStepper& matches = fSession.Matches();
    const std::optional<MatchStepper::Step>& step = matches.LastStep();
    if (!step || !std::ranges::equal(matches.RowsOf(step->match), rows))
        return std::nullopt;
    // match counts from 0 and the user from 1: match 2 of 9 reads "Совпадение 3 из 9".
    return QCoreApplication::translate("MatchTarget", "Совпадение %1 из %2").arg(step->match + 1).arg(matches.Count());
}
