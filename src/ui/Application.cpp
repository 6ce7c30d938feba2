#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

void InitApplication(QApplication& application)
{
    // The name is the caption of the error box; a display name would be appended to every
    // window title, so none is set.
    QApplication::setApplicationName(u"Lexorium"_s);
    QApplication::setApplicationVersion(u"1.1.0.0"_s);
    QApplication::setWindowIcon(QIcon(u":/icons/lexorium.png"_s));

    // Qt's own texts in Russian, as the buttons "Да" and "Нет", where the translation is installed.
    auto* translator = new QTranslator(&application);
    if (translator->load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
