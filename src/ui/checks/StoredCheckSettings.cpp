#include "ui/checks/StoredCheckSettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file of the application's own, in its configuration folder.
QSettings Settings()
{
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s,
                     QSettings::IniFormat);
}

QString NameOf(const CheckInfo& check)
{
    return QString::fromLatin1(check.name.data(), qsizetype(check.name.size()));
}

} // namespace

CheckSettings ReadCheckSettings()
{
    const QSettings stored = Settings();
    CheckSettings settings;
    if (stored.contains(u"checks/enabled"_s)) {
        // By name, so that a check added later starts with its default.
        const QStringList enabled = stored.value(u"checks/enabled"_s).toStringList();
        const QStringList known = stored.value(u"checks/known"_s).toStringList();
        for (const CheckInfo& check : AllChecks()) {
            if (known.contains(NameOf(check)))
                settings.enabled.Set(check.id, enabled.contains(NameOf(check)));
        }
    }
    settings.maxGrowthPercent = stored.value(u"checks/maxGrowthPercent"_s, settings.maxGrowthPercent).toInt();
    settings.maxLine = stored.value(u"checks/maxLine"_s, settings.maxLine).toInt();
    return settings;
}

void WriteCheckSettings(const CheckSettings& settings)
{
    QSettings stored = Settings();
    QStringList enabled;
    QStringList known;
    for (const CheckInfo& check : AllChecks()) {
        known << NameOf(check);
        if (settings.enabled.Has(check.id))
            enabled << NameOf(check);
    }
    stored.setValue(u"checks/enabled"_s, enabled);
    stored.setValue(u"checks/known"_s, known);
    stored.setValue(u"checks/maxGrowthPercent"_s, settings.maxGrowthPercent);
    stored.setValue(u"checks/maxLine"_s, settings.maxLine);
}
