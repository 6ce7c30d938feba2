// What the application is before its window opens: its title, version, icon and language.
#pragma once

#include <QString>

class QApplication;

// The name and version; the command line shows them before the application with windows exists.
void NameApplication();
// language: one of WindowLanguages(); the tests keep the window Russian whatever the desktop's.
void InitApplication(QApplication& application, const QString& language = QStringLiteral("ru"));
