#include "ui/reference/DifferenceTarget.h"

#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "ui/window/TextPane.h"

using namespace Qt::Literals::StringLiterals;

std::variant<StepTarget::Found, QString> DifferenceTarget::Next(const std::optional<ChildRows>& from, bool forward)
{
    if (!fSession.Reference())
        return u"Сначала загрузите эталон"_s;
    const ReferenceMatch* match = fSession.Match();
    if (!match)
        return u"Сначала загрузите файл"_s;
    const ReferenceMatch::Step step = match->NextMarked(from ? fSession.ItemAt(*from) : nullptr, forward);
    if (!step.record)
        return u"Отличий от эталона нет"_s;
    return Found{match->RowsOf(*step.record), step.wrapped};
}

std::optional<QString> DifferenceTarget::Describe(const ChildRows& rows) const
{
    const ReferenceMatch* match = fSession.Match();
    const TItem* record = fSession.ItemAt(rows);
    if (!match || !record)
        return std::nullopt;
    switch (match->StateOf(*record)) {
    case ReferenceState::Missing:
        return u"Записи нет в эталоне"_s;
    case ReferenceState::Differs:
        // The combined text leaves the branch's own out: both parts may show the same.
        return fPane.CombinesBranch(*record) ? u"Собственный текст ветви отличается от эталона (в сборном тексте его нет)"_s
                                             : u"Текст отличается от эталона"_s;
    case ReferenceState::Same:
        break;
    }
    return std::nullopt;
}
