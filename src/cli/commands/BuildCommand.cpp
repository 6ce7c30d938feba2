// lexorium-cli build IN.json -o OUT.dat: the DAT file that a JSON export describes.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/FileBytes.h"
#include "cli/formats/JsonTree.h"
#include "cli/SameFile.h"
#include "cli/TextOutput.h"
#include "model/format/DatFile.h"
#include "model/tree/TItem.h"

namespace {

// Reads the JSON into a tree and saves that as a DAT file. The paths are judged before the input
// is read, so a wrong command line costs no work.
int RunBuild(const CommandLine& line)
{
    const std::string out = line.Option("-o");
    if (out.empty())
        throw CliError(ExitCode::Usage, "missing -o OUT.dat");
    RefuseStandardOutput(out, "-o");
    const std::string& in = line.positional[0];
    if (SameFile(in, out))
        throw CliError(ExitCode::Usage, "OUT must be another file than IN.json");
    const QByteArray json = ReadFileBytes(in);
    std::unique_ptr<TItem> root;
    // ReadTreeJson gets only the bytes and cannot name the file, so the path is put in front of
    // its message here; the exit code stays the same.
    try {
        root = ReadTreeJson(json);
    } catch (const CliError& error) {
        throw CliError(error.code(), in + ": " + error.what());
    }
    // Reached only with a complete tree, so JSON that is refused leaves OUT as it was.
    SaveDatFile(*root, out, u"Writing");
    return 0;
}

} // namespace

const Command kBuildCommand{
    {"build",
     {"build IN.json -o OUT.dat"},
     "The DAT file a JSON export describes.",
     "A value the DAT format could not store exactly as written is refused, naming the record and\n"
     "the field, so a JSON file that builds reads back the same.\n"
     "\n"
     "  -o OUT.dat   the file to write; another file than IN.json\n",
     {"IN.json"}, {}, {"-o"}},
    RunBuild};
