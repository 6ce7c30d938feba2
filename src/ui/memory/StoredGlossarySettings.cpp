/*
 * Loads and saves the glossary's settings under the "glossary/" keys of an INI file. Languages are
 * checked on reading and written as given, so a bad value in the file is harmless to the caller.
 */
#include "ui/memory/StoredGlossarySettings.h"

#include <QSettings>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// The file the memory's and the checks' settings are kept in too.
QSettings Settings()
{
    // Returned straight from the constructor because a QSettings cannot be copied or moved.
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/lexorium.conf"_s,
                     QSettings::IniFormat);
}

// The match is exact: "RU" or "de" becomes the empty string, which stands for guessing.
QString KnownLanguage(const QString& language)
{
    return language == u"ru"_s || language == u"en"_s ? language : QString();
}

} // namespace

GlossarySettings ReadGlossarySettings()
{
    const QSettings stored = Settings();
    // The values fill the struct by position, so their order must follow its fields. A missing key
    // gives an empty list or string.
    return {stored.value(u"glossary/files"_s).toStringList(),
            KnownLanguage(stored.value(u"glossary/sourceLanguage"_s).toString()),
            KnownLanguage(stored.value(u"glossary/targetLanguage"_s).toString())};
}

void WriteGlossarySettings(const GlossarySettings& settings)
{
    // The changes reach the file at the latest when this object is destroyed on return.
    QSettings stored = Settings();
    stored.setValue(u"glossary/files"_s, settings.files);
    stored.setValue(u"glossary/sourceLanguage"_s, settings.sourceLanguage);
    stored.setValue(u"glossary/targetLanguage"_s, settings.targetLanguage);
}
