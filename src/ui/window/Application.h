// What the application is before its window opens: its title, version, icon and language.
#pragma once

class QApplication;
class QCoreApplication;

// The name and version; the command line shows them before the application with windows exists.
void NameApplication();
// Qt's own texts in Russian, as the buttons "Да" and "Нет", where the translation is installed.
void TranslateQt(QCoreApplication& application);
void InitApplication(QApplication& application);
