// lexorium-cli diff A B: the records added, removed and whose text changed from A to B. Records
// are matched by path, so a record inserted between others does not shift its siblings.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/RecordPaths.h"
#include "cli/StandardOutput.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <cstdio>

namespace {

struct Counts {
    size_t missing = 0;
    size_t changed = 0;
};

// Lists, with sign, the records of `from` that `to` lacks; with compareTexts also, with "~", the
// ones whose text differs. A record matches when its parent matched and `to` has the same step.
Counts Compare(const TItem& from, const TItem& to, char sign, bool compareTexts)
{
    const ReferenceMatch match(from, to);
    WalkRecordPaths(from, [&](const RecordVisit& visit) {
        const ReferenceState state = match.StateOf(visit.record);
        if (state == ReferenceState::Missing)
            PrintOut("%c %s\n", sign, visit.path.c_str());
        else if (compareTexts && state == ReferenceState::Differs)
            PrintOut("~ %s\n", visit.path.c_str());
    });
    return {match.MissingCount(), match.DifferingCount()};
}

int RunDiff(const CommandLine& line)
{
    const DatReadResult a = ReadDatInput(line.positional[0]);
    RequireUndamaged(a, line.positional[0], line.Has("--force"));
    const DatReadResult b = ReadDatInput(line.positional[1]);
    RequireUndamaged(b, line.positional[1], line.Has("--force"));

    const Counts removed = Compare(*a.root, *b.root, '-', true);
    const Counts added = Compare(*b.root, *a.root, '+', false);
    PrintOut("%zu added, %zu removed, %zu changed\n", added.missing, removed.missing, removed.changed);
    const bool differ = added.missing + removed.missing + removed.changed > 0;
    return line.Has("--exit-code") && differ ? int(ExitCode::Differences) : 0;
}

} // namespace

const Command kDiffCommand{
    {"diff",
     {"diff A B [--exit-code] [--force]"},
     "Records added (+), removed (-) and changed (~) from A to B.",
     "Records are matched by path, so a record inserted between others does not shift its\n"
     "siblings. The last line counts them.\n"
     "\n"
     "  --exit-code  exit with 5 when the files differ\n"
     "  --force      compare what can be read of a damaged file\n",
     {"A", "B"}, {"--exit-code", "--force"}, {}},
    RunDiff};
