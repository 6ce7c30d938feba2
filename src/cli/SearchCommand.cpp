// lexorium-cli search FILE PATTERN: the records whose text holds the pattern, ignoring case.
#include "Commands.h"

#include "CommandLine.h"
#include "DatDocument.h"
#include "Progress.h"
#include "DisplayPath.h"
#include "TextConversion.h"
#include "TextMatch.h"
#include "TreeWalk.h"
#include "UpperCase.h"

#include <cstdio>

int RunSearch(const Arguments& args)
{
    const CommandLine line = ParseCommandLine(args, 2);
    const DatDocument document = ReadDatDocument(line.positional[0]);
    const std::u16string pattern = UpperCased(FromUtf8(line.positional[1]));

    uint32_t matches = 0;
    StartProgress(document.root->CountItems(), u"Searching");
    document.root->Search(pattern, matches);
    StartProgress(0, u"");

    // The marks lead to the matches; unmarked branches hold none and are not printed.
    std::vector<const TItem*> ancestors;
    std::u16string buffer;
    WalkSubtree(
        static_cast<const TItem&>(*document.root),
        [&](const TItem& item, const TItem* parent) {
            if (!parent)
                return;
            ancestors.push_back(&item);
            if (item.FFound && TextContainsPattern(item.FText, pattern, buffer))
                std::printf("%s\n", DisplayPath(ancestors).c_str());
        },
        [&](const TItem&, const TItem* parent) {
            if (parent)
                ancestors.pop_back();
        });
    std::printf("matches: %u\n", matches);
    return 0;
}
