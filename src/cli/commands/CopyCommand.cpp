// lexorium-cli copy IN OUT: reads a file and writes its tree back with the writer.
#include "cli/commands/Commands.h"

#include "cli/DatInput.h"
#include "cli/TextOutput.h"

namespace {

int RunCopy(const CommandLine& line)
{
    RefuseStandardOutput(line.positional[1], "OUT");
    const DatReadResult read = ReadDatInput(line.positional[0]);
    RequireUndamaged(read, line.positional[0], line.Has("--force"));
    SaveDatFile(*read.root, line.positional[1], u"Writing");
    return 0;
}

} // namespace

const Command kCopyCommand{
    {"copy",
     {"copy IN OUT [--force]"},
     "Reads IN and writes its tree to OUT.",
     "A file read and written unchanged is copied byte for byte, up to the end of its tree. OUT is\n"
     "replaced only once it is written whole.\n"
     "\n"
     "  --force      copy what can be read of a damaged IN\n",
     {"IN", "OUT"}, {"--force"}, {}},
    RunCopy};
