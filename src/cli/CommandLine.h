// The arguments of one command: positional ones, flags and options with a value.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct CommandLine {
    std::vector<std::string> positional;
    std::set<std::string> flags;
    std::map<std::string, std::string> options;

    bool Has(const std::string& flag) const { return flags.count(flag) > 0; }
    // The option's value, or fallback when it was not given.
    std::string Option(const std::string& name, const std::string& fallback = {}) const;
};

// Splits args; anything not in knownFlags or knownOptions, or a positional count other than
// positionalCount, throws CliError(Usage). "--" ends the options.
CommandLine ParseCommandLine(const std::vector<std::string>& args, size_t positionalCount,
                             const std::set<std::string>& knownFlags = {},
                             const std::set<std::string>& knownOptions = {});
