/*
 * Picks the window's language and installs its translations. DesktopLanguage reads the
 * environment, WindowLanguageFor limits a request to what is embedded, and InstallLanguage loads
 * the files. Russian needs no file for the window's own texts and is the fallback.
 */
#include "ui/window/WindowLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kRussian = u"ru"_s;
// Built from resources/translations by lrelease and embedded in the program.
const QString kTranslations = u":/translations"_s;

// "en" of "en_US.UTF-8@euro"; "c" of "C.UTF-8".
QString LanguageOf(const QString& locale)
{
    return locale.section(QRegularExpression(u"[_.@]"_s), 0, 0).toLower();
}

} // namespace

QString DesktopLanguage(const std::function<QString(const char* name)>& variable)
{
    QString locale;
    // The first variable that isn't empty decides, so LC_ALL overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty())
            break;
    }
    // The plain C locale names no language, and LANGUAGE is not consulted under it.
    const QString language = LanguageOf(locale);
    if (language == u"c"_s || language == u"posix"_s)
        return {};
    // With LANG "de_DE.UTF-8" and LANGUAGE "fr:en" the result is "fr"; without LANGUAGE it is
    // "de".
    const QStringList preferred = variable("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    return preferred.isEmpty() ? language : LanguageOf(preferred.first());
}

QString DesktopLanguage()
{
    return DesktopLanguage([](const char* name) { return qEnvironmentVariable(name); });
}

QStringList WindowLanguages()
{
    QStringList languages{kRussian};
    // Cuts the nine-character prefix and ".qm", leaving the language code.
    for (const QString& file : QDir(kTranslations).entryList({u"lexorium_*.qm"_s}, QDir::Files, QDir::Name))
        languages << file.sliced(9).chopped(3);
    return languages;
}

QString WindowLanguageFor(const QString& requested)
{
    // An empty or unknown request gives Russian.
    return WindowLanguages().contains(requested) ? requested : kRussian;
}

void InstallLanguage(QCoreApplication& application, const QString& language)
{
    if (language != kRussian) {
        auto* window = new QTranslator(&application);
        if (window->load(u"lexorium_"_s + language, kTranslations))
            QCoreApplication::installTranslator(window);
    }
    // Qt's own texts, such as standard button labels, need a translator for Russian too. One that
    // fails to load is not installed.
    auto* qt = new QTranslator(&application);
    if (qt->load(u"qtbase_"_s + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}
