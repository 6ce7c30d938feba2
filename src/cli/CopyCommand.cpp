// lexorium-cli copy IN OUT: reads a file and writes its tree back with the writer.
#include "Commands.h"

#include "CommandLine.h"
#include "DatDocument.h"

int RunCopy(const Arguments& args)
{
    const CommandLine line = ParseCommandLine(args, 2, {"--force"});
    const DatDocument document = ReadDatDocument(line.positional[0]);
    RequireUndamaged(document, line.positional[0], line.Has("--force"));
    WriteDatDocument(*document.root, line.positional[1]);
    return 0;
}
