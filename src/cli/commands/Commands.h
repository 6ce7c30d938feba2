// The commands of lexorium-cli: each its syntax and help, and what runs it. A run returns its exit
// code or throws.
#pragma once

#include "CommandLine.h"

struct Command {
    CommandSyntax syntax;
    int (*run)(const CommandLine& line);
};

extern const Command kInfoCommand;
extern const Command kCopyCommand;
extern const Command kSearchCommand;
extern const Command kExportCommand;
extern const Command kBuildCommand;
extern const Command kImportCommand;
extern const Command kDiffCommand;
extern const Command kCheckCommand;
