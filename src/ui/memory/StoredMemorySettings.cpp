/*
 * Loads and saves the memory's file list and threshold under the "memory/" keys of an INI file.
 * The range is enforced on reading, so an edited file cannot bring in a threshold outside it.
 */
#include "ui/memory/StoredMemorySettings.h"

#include "model/memory/TranslationMemory.h"

#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The file the checks' settings are kept in too: one file of the application's own.
QSettings Settings()
{
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s,
                     QSettings::IniFormat);
}

} // namespace

MemorySettings ReadMemorySettings()
{
    const QSettings stored = Settings();
    // The default is set first and stays when the stored text is missing, is no number or does not
    // fit an int.
    MemorySettings settings{stored.value(u"memory/files"_s).toStringList(), TranslationMemory::kDefaultThreshold};
    bool number = false;
    // Spaces around the number are allowed. A stored 30 becomes 50, 120 becomes 100, and 75 stays.
    const int threshold = stored.value(u"memory/threshold"_s).toString().trimmed().toInt(&number);
    if (number)
        settings.threshold = std::clamp(threshold, MemorySettings::kLeastThreshold, MemorySettings::kMostThreshold);
    return settings;
}

void WriteMemorySettings(const MemorySettings& settings)
{
    QSettings stored = Settings();
    // Both values are written as given, with no clamping here.
    stored.setValue(u"memory/files"_s, settings.files);
    stored.setValue(u"memory/threshold"_s, settings.threshold);
}
