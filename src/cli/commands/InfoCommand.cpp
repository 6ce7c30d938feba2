// lexorium-cli info FILE: what the file holds and whether it is sound.
#include "cli/commands/Commands.h"

#include "cli/DatInput.h"
#include "cli/StandardOutput.h"
#include "model/tree/TreeWalk.h"

#include <cstdio>

namespace {

// Damage is a finding here and not an error: the input isn't passed to RequireUndamaged, and the
// counts are of what could be read.
int RunInfo(const CommandLine& line)
{
    const DatReadResult read = ReadDatInput(line.positional[0]);

    long long branches = 0;
    long long leaves = 0;
    size_t maxDepth = 0;
    // The item without a parent is the root, which is no record and is skipped. A root with one
    // branch that holds two leaves gives 1 branch, 2 leaves and 3 records; an empty tree leaves
    // everything at 0.
    WalkSubtree(
        static_cast<const TItem&>(*read.root),
        [&](const TItem& item, const TItem* parent, size_t depth) {
            if (!parent)
                return;
            maxDepth = std::max(maxDepth, depth);
            (item.FItemType == kBranchType ? branches : leaves) += 1;
        },
        [](const TItem&, const TItem*) {});

    PrintOut("records: %lld\n", branches + leaves);
    PrintOut("branches: %lld\n", branches);
    PrintOut("leaves: %lld\n", leaves);
    PrintOut("depth: %zu\n", maxDepth);
    // These three lines belong together: 960 bytes of tree in a file of 1000 leave 40 trailing
    // bytes.
    PrintOut("bytes: %lld\n", static_cast<long long>(read.rootBytes));
    PrintOut("file-size: %lld\n", static_cast<long long>(read.fileSize));
    // Past the root block, so no tree holds them and a save leaves them out.
    PrintOut("trailing-bytes: %lld\n", static_cast<long long>(read.fileSize - read.rootBytes));
    // Tests whether there is an offset, not its value, so data that ends at offset 0 would still
    // be reported as damage.
    if (read.truncatedAt)
        PrintOut("damaged: at offset %lld\n", static_cast<long long>(*read.truncatedAt));
    else
        PrintOut("damaged: no\n");
    return 0;
}

} // namespace

const Command kInfoCommand{
    {"info",
     {"info FILE"},
     "What FILE holds and whether it is damaged.",
     "Prints the number of records, branches and leaves, the depth of the tree, the bytes the tree\n"
     "takes, the size of the file and the bytes after the tree (\"trailing-bytes: N\"), which no\n"
     "command writes back. A damaged file is reported with the offset where its data ends\n"
     "(\"damaged: at offset N\"), and the exit code is still 0.\n",
     {"FILE"}, {}, {}},
    RunInfo};
