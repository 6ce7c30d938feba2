#include "ui/window/Application.h"

#include "ui/window/WindowLanguage.h"

#include <QApplication>
#include <QIcon>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

void NameApplication()
{
    // The name is the caption of the error box; a display name would be appended to every
    // window title, so none is set.
    QCoreApplication::setApplicationName(u"Lexorium"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(LEXORIUM_VERSION));
}

void InitApplication(QApplication& application, const QString& language)
{
    NameApplication();
    QApplication::setWindowIcon(QIcon(u":/icons/lexorium.png"_s));
#ifdef SIGXFSZ
    // Past a file size limit the kernel would end the editor, and every unsaved change with it;
    // ignored, the write fails and the save reports it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    InstallLanguage(application, language);
}
