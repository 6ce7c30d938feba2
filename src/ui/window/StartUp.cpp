/*
 * Reads the command line under a short-lived QCoreApplication, and later shows the main window and
 * queues its loads. ReadCommandLine settles the language first, then builds the parser, and either
 * returns a filled StartFiles or ends the process. StartEditor takes the file and the reference as
 * optionals and leaves their loading to the event loop.
 */
#include "ui/window/StartUp.h"

#include "ui/window/Application.h"
#include "ui/window/TFrmMain.h"
#include "ui/window/WindowLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// The value of --language, read before the parser so that its own texts, --help's among them, are
// in that language; else, and for a language the window does not speak (which the parser then
// refuses), the desktop's.
QString RequestedLanguage(const QStringList& arguments)
{
    QString requested;
    // Starts past the program name. A later --language overrides an earlier one, as it does in
    // QCommandLineParser::value.
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        // After "--" the parser takes everything as positional, so a --language there is a file
        // name.
        if (argument == u"--"_s)
            break;
        if (argument == u"--language"_s && at + 1 < arguments.size())
            requested = arguments[at + 1];
        else if (argument.startsWith(u"--language="_s))
            requested = argument.sliced(11);
    }
    return WindowLanguages().contains(requested) ? requested : DesktopLanguage();
}

// Said and ended as the parser says and ends at an unknown option.
[[noreturn]] void Refuse(const QString& reason)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(QCoreApplication::applicationName() + u": "_s + reason));
    std::exit(EXIT_FAILURE);
}

} // namespace

StartFiles ReadCommandLine(int argc, char* argv[])
{
    // Only for the parser's messages, which name the program; the windows need another one.
    int count = argc;
    // QCoreApplication keeps a reference to count, so count is declared first and outlives it. The
    // object goes when this function returns, since only one application object may exist at a
    // time.
    QCoreApplication application(count, argv);
    NameApplication();
    StartFiles start;
    start.language = WindowLanguageFor(RequestedLanguage(QCoreApplication::arguments()));
    // Comes before the parser is filled: translate() resolves each description at once, so a
    // translator installed later would not change them.
    InstallLanguage(application, start.language);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("StartUp", "Редактор текстовых ресурсов игры \"Орбитея\" (rus.dat)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(u"FILE"_s, QCoreApplication::translate("StartUp", "Файл, загружаемый при запуске."),
                                 u"[FILE]"_s);
    const QCommandLineOption reference(
        u"reference"_s,
        QCoreApplication::translate("StartUp", "Эталон: файл, тексты которого показываются над редактируемыми."),
        u"REF"_s);
    parser.addOption(reference);
    const QString languages = WindowLanguages().join(u", "_s);
    const QCommandLineOption language(
        u"language"_s,
        QCoreApplication::translate("StartUp", "Язык окна: %1. Без этого ключа — язык рабочего стола (LANGUAGE, "
                                               "LC_ALL, LC_MESSAGES, LANG), если окно на нем говорит, иначе русский.")
            .arg(languages),
        u"LANGUAGE"_s);
    parser.addOption(language);
    // Ends the process itself on --help, --version or an unknown option; the checks below run only
    // for arguments it took.
    parser.process(application);
    if (parser.isSet(language) && !WindowLanguages().contains(parser.value(language)))
        Refuse(QCoreApplication::translate("StartUp", "нет перевода на язык «%1», есть: %2")
                   .arg(parser.value(language), languages));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        Refuse(QCoreApplication::translate("StartUp", "можно указать только один файл"));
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
    // The lambda copies both optionals, as the caller's may be gone when it runs. With the window
    // as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, &window, [&window, file, reference] {
        // The reference is announced only when it is loaded alone; with a file, the file's load
        // follows it.
        if (reference)
            window.LoadReferenceFromCommandLine(*reference, !file);
        if (file)
            window.LoadFromCommandLine(*file);
    });
}
