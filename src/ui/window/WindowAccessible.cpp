#include "ui/window/WindowAccessible.h"

#include "ui/window/TFrmMain.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1StringView(TFrmMain::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void InstallWindowAccessible()
{
    QAccessible::installFactory(MainWindowAccessible);
}
