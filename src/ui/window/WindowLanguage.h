// Which language the window speaks: Russian, unless the command line or the desktop asks for a
// language the program carries a translation into.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QCoreApplication;

// The language the desktop asks messages in, as gettext reads it: the locale is the first set of
// LC_ALL, LC_MESSAGES and LANG; the first entry of LANGUAGE comes before it, unless the locale is
// C or POSIX. "en" of "en_US.UTF-8"; empty for C, POSIX and nothing set.
QString DesktopLanguage(const std::function<QString(const char* name)>& variable);
// The same from the process's environment.
QString DesktopLanguage();

// "ru", the language the window is written in, and those the program carries a translation into.
QStringList WindowLanguages();
// requested where the window speaks it, else Russian.
QString WindowLanguageFor(const QString& requested);

// The window's translation into language and Qt's own, as the buttons "Да" and "Нет" where the
// translation is installed with Qt. Russian needs only Qt's.
void InstallLanguage(QCoreApplication& application, const QString& language);
