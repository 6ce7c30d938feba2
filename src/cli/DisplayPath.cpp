/*
 * Puts " / " between names without escaping a slash inside one, so the result cannot be parsed
 * back.
 */
#include "DisplayPath.h"

#include "TItem.h"
#include "TextConversion.h"

std::string DisplayPath(const std::vector<const TItem*>& ancestors)
{
    std::string path;
    for (const TItem* item : ancestors) {
        // Testing the first item too keeps the separator after an empty first name: "", "A" gives
        // " / A".
        if (!path.empty() || item != ancestors.front())
            path += " / ";
        path += ToUtf8(item->FName);
    }
    return path;
}
