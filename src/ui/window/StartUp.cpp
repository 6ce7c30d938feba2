#include "ui/window/StartUp.h"

#include "ui/window/Application.h"
#include "ui/window/TFrmMain.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

StartFiles ReadCommandLine(int argc, char* argv[])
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
    const QCommandLineOption reference(
        u"reference"_s, u"Эталон: файл, тексты которого показываются над редактируемыми."_s, u"REF"_s);
    parser.addOption(reference);
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // Said and ended as the parser says and ends at an unknown option.
        std::fprintf(stderr, "%s\n", qUtf8Printable(u"%1: можно указать только один файл"_s.arg(
                                          QCoreApplication::applicationName())));
        std::exit(EXIT_FAILURE);
    }
    StartFiles start;
    if (!files.isEmpty())
        start.file = files.first();
    if (parser.isSet(reference))
        start.reference = parser.value(reference);
    return start;
}

void StartEditor(TFrmMain& window, const std::optional<QString>& file,
                 const std::optional<QString>& reference)
{
    window.show();
    if (!file && !reference)
        return;
    QTimer::singleShot(0, &window, [&window, file, reference] {
        if (reference)
            window.LoadReferenceFromCommandLine(*reference, !file);
        if (file)
            window.LoadFromCommandLine(*file);
    });
}
