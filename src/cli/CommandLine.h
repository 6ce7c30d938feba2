// What a command takes and the help it gives, and the arguments of one run of it.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

struct CommandSyntax {
    std::string name;
    // What follows the command's name, one line per form ("FILE PATTERN [--force]").
    std::vector<std::string> usage;
    // One line for the list of commands.
    std::string summary;
    // The rest of the command's help: what it does, and each option.
    std::string details;
    // Names of the positional arguments, in order ("FILE").
    std::vector<std::string> positional;
    std::vector<std::string> flags;
    // Options that take a value ("-o", "--format").
    std::vector<std::string> valueOptions;
    // How many of the last positional arguments a form of the command leaves out; the command
    // says which form needs them.
    size_t optionalPositional = 0;
};

struct CommandLine {
    std::vector<std::string> positional;
    std::set<std::string> flags;
    // The last value of each option given, and every value of it in order, for an option that
    // may be given more than once ("--memory A --memory B").
    std::map<std::string, std::string> options;
    std::map<std::string, std::vector<std::string>> optionValues;

    bool Has(const std::string& flag) const { return flags.count(flag) > 0; }
    bool HasOption(const std::string& name) const { return options.count(name) > 0; }
    // The option's value, or fallback when it was not given.
    std::string Option(const std::string& name, const std::string& fallback = {}) const;
    // Every value of the option, none when it was not given.
    std::vector<std::string> Values(const std::string& name) const;
};

// Whether args ask for the command's help (-h or --help before any "--").
bool AsksForHelp(const std::vector<std::string>& args);
// Splits args as syntax says; "--" ends the options. Anything else throws CliError(Usage) that
// says what is wrong in words ("missing FILE", "unknown option --fast").
CommandLine ParseCommandLine(const std::vector<std::string>& args, const CommandSyntax& syntax);
// "Usage: lexorium-cli NAME ..." with every form of the command, one per line.
std::string UsageText(const CommandSyntax& syntax);
// The whole help of one command.
std::string HelpText(const CommandSyntax& syntax);
