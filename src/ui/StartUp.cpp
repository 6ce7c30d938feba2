#include "StartUp.h"

#include "Application.h"
#include "TFrmMain.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

std::optional<QString> ReadCommandLine(int argc, char* argv[])
{
    // Only for the parser's messages, which name the program; the windows need another one.
    int count = argc;
    QCoreApplication application(count, argv);
    NameApplication();
    TranslateQt(application);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Редактор текстовых ресурсов игры \"Орбитея\" (rus.dat)."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(u"FILE"_s, u"Файл, загружаемый при запуске."_s, u"[FILE]"_s);
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // Said and ended as the parser says and ends at an unknown option.
        std::fprintf(stderr, "%s\n", qUtf8Printable(u"%1: можно указать только один файл"_s.arg(
                                          QCoreApplication::applicationName())));
        std::exit(EXIT_FAILURE);
    }
    return files.isEmpty() ? std::nullopt : std::optional(files.first());
}

void StartEditor(TFrmMain& window, const std::optional<QString>& file)
{
    window.show();
    if (file)
        QTimer::singleShot(0, &window, [&window, path = *file] { window.LoadFromCommandLine(path); });
}
