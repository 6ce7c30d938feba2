#include "ui/reference/UntranslatedTarget.h"

#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "ui/window/TextPane.h"

using namespace Qt::Literals::StringLiterals;

std::variant<StepTarget::Found, QString> UntranslatedTarget::Next(const std::optional<ChildRows>& from, bool forward)
{
    if (!fSession.Reference())
        return u"Сначала загрузите эталон"_s;
    const ReferenceMatch* match = fSession.Match();
    if (!match)
        return u"Сначала загрузите файл"_s;
    const ReferenceMatch::Step step = match->NextUntranslated(from ? fSession.ItemAt(*from) : nullptr, forward);
    if (step.record)
        return Found{match->RowsOf(*step.record), step.wrapped};
    // Records only the reference has cannot be stepped to: they are not in the file.
    if (const size_t absent = match->OnlyInReferenceCount())
        return u"Все записи файла переведены; только в эталоне: %1"_s.arg(absent);
    return u"Все записи переведены"_s;
}

std::optional<QString> UntranslatedTarget::Describe(const ChildRows& rows) const
{
    const ReferenceMatch* match = fSession.Match();
    const TItem* record = fSession.ItemAt(rows);
    if (!match || !record || !match->IsUntranslated(*record))
        return std::nullopt;
    const QString why = record->FText.empty() ? u"Не переведено: текст пуст"_s : u"Не переведено: текст как в эталоне"_s;
    return fPane.CombinesBranch(*record) ? why + u" (собственный текст ветви, в сборном тексте его нет)"_s : why;
}
