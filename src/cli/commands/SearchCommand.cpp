// lexorium-cli search FILE PATTERN: the records whose text holds the pattern, ignoring case.
#include "cli/commands/Commands.h"

#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/EscapedLine.h"
#include "cli/StandardOutput.h"
#include "cli/StrictUtf8.h"
#include "model/paths/RecordPathCache.h"
#include "model/text/TextMatch.h"
#include "model/text/UpperCase.h"
#include "model/tree/TreeWalk.h"
#include "progress/Progress.h"

#include <cstdio>

namespace {

int RunSearch(const CommandLine& line)
{
    const std::string& path = line.positional[0];
    // Decoded loosely, a pattern typed in another encoding would find nothing, or match U+FFFD.
    const std::optional<std::u16string> typed = FromUtf8Strict(line.positional[1]);
    if (!typed)
        throw CliError(ExitCode::Usage, "PATTERN is not UTF-8; is the terminal set to another encoding?");
    const std::u16string pattern = UpperCased(*typed);
    const DatReadResult read = ReadDatInput(path);
    RequireUndamaged(read, path, line.Has("--force"));
    if (read.truncatedAt)
        std::fprintf(stderr, "note: %s is damaged, its data ends at offset %lld; these are the matches in what "
                             "could be read\n",
                     path.c_str(), static_cast<long long>(*read.truncatedAt));

    uint32_t matches = 0;
    StartProgress(read.root->CountItems(), u"Searching");
    read.root->Search(pattern, matches);
    StartProgress(0, u"");

    // The marks lead to the matches; unmarked branches hold none and are not printed.
    const TItem& root = *read.root;
    RecordPathCache paths;
    ChildRows rows;
    std::u16string buffer;
    WalkSubtree(
        root,
        [&](const TItem& item, const TItem* parent, size_t depth) {
            if (!parent)
                return;
            // A record follows its previous sibling's subtree, or is its parent's first child.
            if (rows.size() >= depth) {
                rows.resize(depth);
                ++rows.back();
            } else {
                rows.push_back(0);
            }
            if (item.FFound && TextContainsPattern(item.FText, pattern, buffer))
                PrintOut("%s\n", VisibleLine(paths.DisplayPathOf(root, rows)).c_str());
        },
        [](const TItem&, const TItem*) {});
    PrintOut("matches: %u\n", matches);
    return 0;
}

} // namespace

const Command kSearchCommand{
    {"search",
     {"search FILE PATTERN [--force]"},
     "Records whose text holds PATTERN, ignoring case.",
     "Prints the path of every record whose text holds PATTERN, then \"matches: N\". Names are not\n"
     "searched; in a path, a record without a name is \"#1\" (\"#2\" the second such), and CR, LF,\n"
     "tab and other control characters are written \\r, \\n, \\t and \\uXXXX. PATTERN must be\n"
     "UTF-8.\n"
     "\n"
     "  --force      search what can be read of a damaged FILE\n",
     {"FILE", "PATTERN"}, {"--force"}, {}},
    RunSearch};
