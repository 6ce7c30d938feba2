/*
 * Turns a command's arguments into a CommandLine by way of Qt's parser, and builds usage and help
 * text from the same CommandSyntax. Arguments enter the parser as Latin-1 characters and leave as
 * the bytes they were. Option names lose their dashes for Qt, while the result is keyed by the
 * syntax's own spelling. Refusals are thrown as CliError with the usage exit code, so a returned
 * CommandLine holds an allowed number of positional arguments.
 */
#include "cli/CommandLine.h"

#include "cli/CliError.h"

#include <QCommandLineParser>

#include <algorithm>

namespace {

// Each byte becomes one character and back, so that a path or a pattern passes the parser
// exactly as given, whatever its encoding.
QString FromBytes(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

// Exact for what FromBytes made: byte 0xD0 becomes U+00D0 and returns as 0xD0. A character above
// U+00FF would be lost.
std::string ToBytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

// "--format" gives "format"; a spelling of dashes alone would make substr throw.
QString OptionName(const std::string& spelling)
{
    return FromBytes(spelling.substr(spelling.find_first_not_of('-')));
}

std::string Dashed(const QString& name)
{
    return (name.size() == 1 ? "-" : "--") + ToBytes(name);
}

// Qt's own wording, as a clause: "missing value after '-o'".
std::string Clause(const QString& errorText)
{
    std::string text = ToBytes(errorText);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    // The cast keeps tolower defined for bytes above 0x7F where char is signed.
    if (!text.empty())
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

std::string CommandLine::Option(const std::string& name, const std::string& fallback) const
{
    const auto found = options.find(name);
    return found == options.end() ? fallback : found->second;
}

std::vector<std::string> CommandLine::Values(const std::string& name) const
{
    const auto found = optionValues.find(name);
    return found == optionValues.end() ? std::vector<std::string>() : found->second;
}

bool AsksForHelp(const std::vector<std::string>& args)
{
    // No syntax is consulted here, so a "-h" standing as an option's value also counts as asking
    // for help.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), end, [](const std::string& arg) { return arg == "-h" || arg == "--help"; });
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const CommandSyntax& syntax)
{
    QCommandLineParser parser;
    // "-o" is an option of its own, never a cluster of one-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const std::string& flag : syntax.flags)
        parser.addOption(QCommandLineOption(OptionName(flag)));
    for (const std::string& option : syntax.valueOptions)
        parser.addOption(QCommandLineOption(OptionName(option), QString(), OptionName(option)));

    // Qt takes the first entry for the program's name, so without it the first real argument would
    // be skipped.
    QStringList list{QStringLiteral("lexorium-cli")};
    for (const std::string& arg : args)
        list << FromBytes(arg);
    if (!parser.parse(list)) {
        // Empty when the failure is of another kind, such as a missing value; Qt's error text then
        // serves.
        const QStringList unknown = parser.unknownOptionNames();
        throw CliError(ExitCode::Usage,
                       unknown.isEmpty() ? Clause(parser.errorText()) : "unknown option " + Dashed(unknown.front()));
    }

    CommandLine line;
    for (const QString& arg : parser.positionalArguments())
        line.positional.push_back(ToBytes(arg));
    // With three names, one of them optional, a single argument fails 1 < 2 and the message names
    // the second. The sizes are unsigned, so optionalPositional must not exceed the number of
    // names.
    if (line.positional.size() < syntax.positional.size() - syntax.optionalPositional)
        throw CliError(ExitCode::Usage, "missing " + syntax.positional[line.positional.size()]);
    if (line.positional.size() > syntax.positional.size())
        throw CliError(ExitCode::Usage, "unexpected argument '" + line.positional[syntax.positional.size()] + "'");
    for (const std::string& flag : syntax.flags) {
        if (parser.isSet(OptionName(flag)))
            line.flags.insert(flag);
    }
    for (const std::string& option : syntax.valueOptions) {
        if (!parser.isSet(OptionName(option)))
            continue;
        // Qt's value() gives the last occurrence, values() all of them in order.
        line.options[option] = ToBytes(parser.value(OptionName(option)));
        for (const QString& value : parser.values(OptionName(option)))
            line.optionValues[option].push_back(ToBytes(value));
    }
    return line;
}

std::string UsageText(const CommandSyntax& syntax)
{
    std::string text;
    // Seven spaces match the width of "Usage: ", so further forms line up under the first.
    for (const std::string& form : syntax.usage)
        text += (text.empty() ? "Usage: " : "       ") + std::string("lexorium-cli ") + form + "\n";
    return text;
}

std::string HelpText(const CommandSyntax& syntax)
{
    return UsageText(syntax) + "\n" + syntax.summary + "\n" + syntax.details;
}
