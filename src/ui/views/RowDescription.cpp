/*
 * Builds one translated phrase from a row's states: each state that holds adds its part in a fixed
 * order, and joining the parts with semicolons leaves an empty string when there are none.
 */
#include "ui/views/RowDescription.h"

#include "ui/views/CheckNames.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

QString RowDescription(const RowStates& states)
{
    QStringList said;
    if (states.changed)
        said << QCoreApplication::translate("RowDescription", "изменена");
    if (states.holdsChanged)
        said << QCoreApplication::translate("RowDescription", "содержит измененные записи");
    if (states.found)
        said << QCoreApplication::translate("RowDescription", "найдена поиском");
    // An empty optional equals neither state, so a row without a matched reference adds nothing
    // here or below.
    if (states.reference == ReferenceState::Differs)
        said << QCoreApplication::translate("RowDescription", "отличается от эталона");
    if (states.reference == ReferenceState::Missing)
        said << QCoreApplication::translate("RowDescription", "нет в эталоне");
    if (!states.failedChecks.Empty()) {
        QStringList checks;
        // Goes by number, so the titles come in the order of the CheckId values.
        for (size_t id = 0; id < kCheckCount; ++id) {
            if (states.failedChecks.Has(CheckId(id)))
                checks << CheckTitle(CheckId(id));
        }
        said << QCoreApplication::translate("RowDescription", "замечания проверки: %1").arg(checks.join(u", "_s));
    }
    return said.join(u"; "_s);
}
