/*
 * Removes the CRs from a text whose breaks are all CR LF; another text is copied unchanged.
 */
#include "cli/formats/PoLineBreaks.h"

#include "model/text/LineBreaks.h"

std::u16string ToPoBreaks(std::u16string_view text)
{
    std::u16string result;
    if (!BreaksAreAllCrLf(text))
        return std::u16string(text);
    result.reserve(text.size());
    for (char16_t unit : text) {
        if (unit != u'\r')
            result += unit;
    }
    return result;
}
