// lexorium-cli textconv FILE: the records as lines of text, for git's diff (diff.<driver>.textconv)
// and for grep and diff.
#include "cli/commands/Commands.h"

#include "cli/DatInput.h"
#include "cli/formats/RecordLines.h"
#include "cli/TextOutput.h"

#include <string>

namespace {

int RunTextconv(const CommandLine& line)
{
    const DatReadResult read = ReadDatInput(line.positional[0]);
    TextOutput output("-");
    WriteRecordLines(*read.root, output.Stream());
    // Lines without a tab, so no record's line: a diff shows these changes too.
    std::string notes;
    if (read.truncatedAt) {
        notes.append("(damaged: the data ends at offset ").append(std::to_string(*read.truncatedAt));
        notes.append("; the lines above are what could be read)\n");
    } else if (read.rootBytes < read.fileSize) {
        notes.append("(").append(std::to_string(read.fileSize - read.rootBytes)).append(" bytes after the tree)\n");
    }
    output.Stream().Write(notes.data(), notes.size());
    output.Commit();
    return 0;
}

} // namespace

const Command kTextconvCommand{
    {"textconv",
     {"textconv FILE"},
     "The records as lines of text, for git diff, grep and diff.",
     "One line per record, in file order: its path, a tab, and its text with \\r, \\n, \\t, \\\\ and\n"
     "other control characters escaped (\\uXXXX), so that a record whose text did not change gives\n"
     "the same line in both versions. A damaged file gives what could be read and a last line that\n"
     "says where its data ends; bytes after the tree are counted on a last line.\n",
     {"FILE"}, {}, {}},
    RunTextconv,
    false};
