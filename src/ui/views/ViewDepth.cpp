#include "ui/views/ViewDepth.h"

#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <algorithm>

int SubtreeDepth(const TItem& item)
{
    size_t deepest = 0;
    WalkSubtree(
        item, [&deepest](const TItem&, const TItem*, size_t depth) { deepest = std::max(deepest, depth); },
        [](const TItem&, const TItem*) {});
    // A file of at most 2 GiB nests fewer levels than an int counts.
    return static_cast<int>(deepest);
}
