// The commands of lexorium-cli: each its syntax and help, and what runs it. A run returns its exit
// code or throws.
#pragma once

#include "cli/CommandLine.h"

struct Command {
    CommandSyntax syntax;
    int (*run)(const CommandLine& line);
    // A command that git runs behind its pager draws no progress bar into the pager's screen.
    bool drawsProgress = true;
};

extern const Command kInfoCommand;
extern const Command kCopyCommand;
extern const Command kSearchCommand;
extern const Command kExportCommand;
extern const Command kBuildCommand;
extern const Command kImportCommand;
extern const Command kDiffCommand;
extern const Command kReplaceCommand;
extern const Command kMergeCommand;
extern const Command kTextconvCommand;
extern const Command kCheckCommand;
extern const Command kRecoverCommand;
extern const Command kTmxCommand;
extern const Command kPretranslateCommand;
extern const Command kStatsCommand;
