// The glossary's settings, kept between sessions in the application's settings: the glossary
// files in use, and the language of the sources and of the translations, each guessed from the
// texts unless the user names it.
#pragma once

#include <QString>
#include <QStringList>

struct GlossarySettings {
    QStringList files;
    // "ru" or "en"; empty: told by the texts' letters.
    QString sourceLanguage;
    QString targetLanguage;

    bool operator==(const GlossarySettings&) const = default;
};

// A language kept that is neither "ru" nor "en" reads as guessed.
GlossarySettings ReadGlossarySettings();
void WriteGlossarySettings(const GlossarySettings& settings);
