/*
 * Keeps the check settings and the path of the characters file in an INI file. Reading starts from
 * the defaults of CheckSettings and replaces what the file holds, bringing bad limits into range
 * and gathering a sentence about each. Checks are stored as two lists of names, those known at the
 * time of writing and those enabled. Unchanged is left out of both until the user has chosen it,
 * and its presence among the known names is how that choice is read back.
 */
#include "ui/checks/StoredCheckSettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file of the application's own, in its configuration folder.
QSettings Settings()
{
    // QSettings cannot be copied. The returned temporary is built directly in the caller's object,
    // which a named local variable here would not allow.
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s,
                     QSettings::IniFormat);
}

QString NameOf(const CheckInfo& check)
{
    // The size is passed on, so nothing depends on a zero after the name.
    return QString::fromLatin1(check.name.data(), qsizetype(check.name.size()));
}

// The limit kept under key, within range: a value past it is clamped, one that is no number
// gives the default. Either is named in corrections.
int ReadLimit(const QSettings& stored, const QString& key, const QString& name, int fallback, SettingRange range,
              QStringList& corrections)
{
    if (!stored.contains(key))
        return fallback;
    const QString text = stored.value(key).toString();
    bool number = false;
    // Read as 64 bits, so that 3000000000, too large for an int, still counts as a number and is
    // clamped. Text such as "abc", or a number past 64 bits, leaves the flag false and gives the
    // fallback.
    const qlonglong value = text.trimmed().toLongLong(&number);
    if (number && range.Holds(value))
        return int(value);
    const int set = number ? range.Clamp(value) : fallback;
    corrections << QCoreApplication::translate(
                       "StoredCheckSettings",
                       "Настройка проверки «%1»: сохраненное значение «%2» вне пределов %3–%4, установлено %5")
                       .arg(name, text)
                       .arg(range.least)
                       .arg(range.most)
                       .arg(set);
    return set;
}

} // namespace

KeptCheckSettings ReadCheckSettings()
{
    const QSettings stored = Settings();
    CheckSettings settings;
    bool unchangedChosen = false;
    if (stored.contains(u"checks/enabled"_s)) {
        // By name, so that a check added later starts with its default.
        const QStringList enabled = stored.value(u"checks/enabled"_s).toStringList();
        const QStringList known = stored.value(u"checks/known"_s).toStringList();
        for (const CheckInfo& check : AllChecks()) {
            // A name in known but not in enabled was turned off; a name missing from known leaves
            // the default in place, whatever enabled says.
            if (known.contains(NameOf(check)))
                settings.enabled.Set(check.id, enabled.contains(NameOf(check)));
        }
        unchangedChosen = known.contains(NameOf(InfoOf(CheckId::Unchanged)));
    }
    QStringList corrections;
    // The limit still holds its default when it is passed as the fallback, so the defaults are
    // written down in CheckSettings alone. The same goes for the two limits below.
    settings.maxGrowthPercent
        = ReadLimit(stored, u"checks/maxGrowthPercent"_s,
                    QCoreApplication::translate("StoredCheckSettings", "рост строки против эталона, %"),
                    settings.maxGrowthPercent, CheckSettings::kMaxGrowthRange, corrections);
    settings.maxGrowthCharacters
        = ReadLimit(stored, u"checks/maxGrowthCharacters"_s,
                    QCoreApplication::translate("StoredCheckSettings", "рост строки против эталона, символов"),
                    settings.maxGrowthCharacters, CheckSettings::kMaxGrowthCharactersRange, corrections);
    settings.maxLine = ReadLimit(stored, u"checks/maxLine"_s,
                                 QCoreApplication::translate("StoredCheckSettings", "предел длины строки"),
                                 settings.maxLine, CheckSettings::kMaxLineRange, corrections);
    return {settings, unchangedChosen, corrections.join(u"; "_s)};
}

void WriteCheckSettings(const CheckSettings& settings, bool unchangedChosen)
{
    QSettings stored = Settings();
    QStringList enabled;
    QStringList known;
    for (const CheckInfo& check : AllChecks()) {
        // Left unknown, the next session starts it by the files' scripts again.
        if (check.id == CheckId::Unchanged && !unchangedChosen)
            continue;
        known << NameOf(check);
        if (settings.enabled.Has(check.id))
            enabled << NameOf(check);
    }
    // Written even when the list is empty: the read takes a missing key to mean that nothing was
    // kept, and would turn the default checks on again.
    stored.setValue(u"checks/enabled"_s, enabled);
    stored.setValue(u"checks/known"_s, known);
    stored.setValue(u"checks/maxGrowthPercent"_s, settings.maxGrowthPercent);
    stored.setValue(u"checks/maxGrowthCharacters"_s, settings.maxGrowthCharacters);
    stored.setValue(u"checks/maxLine"_s, settings.maxLine);
}

QString ReadCharactersFile()
{
    return Settings().value(u"checks/charactersFile"_s).toString();
}

void WriteCharactersFile(const QString& path)
{
    // The temporary lives to the end of the statement, and its destructor writes the change out.
    Settings().setValue(u"checks/charactersFile"_s, path);
}
