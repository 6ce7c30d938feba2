#include "CommandLine.h"

#include "CliError.h"

std::string CommandLine::Option(const std::string& name, const std::string& fallback) const
{
    const auto found = options.find(name);
    return found == options.end() ? fallback : found->second;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, size_t positionalCount,
                             const std::set<std::string>& knownFlags,
                             const std::set<std::string>& knownOptions)
{
    CommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            line.positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (knownFlags.count(arg)) {
            line.flags.insert(arg);
        } else if (knownOptions.count(arg)) {
            if (i + 1 == args.size())
                throw CliError(ExitCode::Usage, "option " + arg + " needs a value");
            line.options[arg] = args[++i];
        } else {
            throw CliError(ExitCode::Usage, "unknown option " + arg);
        }
    }
    if (line.positional.size() != positionalCount)
        throw CliError(ExitCode::Usage, "expected " + std::to_string(positionalCount)
                                            + " arguments, got " + std::to_string(line.positional.size()));
    return line;
}
