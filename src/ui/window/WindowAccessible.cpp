#include "ui/window/WindowAccessible.h"

#include "ui/window/TFrmMain.h"

#include <QAccessibleWidget>
#include <QStatusBar>

namespace {

// Qt tells a screen reader of each new message as a change of the bar's name; the bar paints the
// message itself, with no label that a screen reader could read it from.
class StatusLineAccessible final : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QStatusBar* bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString message = static_cast<QStatusBar*>(widget())->currentMessage();
            if (!message.isEmpty())
                return message;
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(TFrmMain::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1StringView(QStatusBar::staticMetaObject.className()))
        return new StatusLineAccessible(static_cast<QStatusBar*>(object));
    return nullptr;
}

} // namespace

void InstallWindowAccessible()
{
    QAccessible::installFactory(WindowAccessible);
}
