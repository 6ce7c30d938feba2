/*
 * Builds the new text by copying the stretches between matches and letting the template append in
 * their place, noting each match's old and new range as a splice. Only the finished text is
 * checked, because a replacement's last unit may depend on what follows it. The check looks at the
 * splices and the units touching them: farther away, a unit and its neighbours are the same as
 * before.
 */
#include "model/replace/TextReplacement.h"

#include "model/replace/StorableText.h"

#include <vector>

namespace {

// Where a match was in the old text, and where its replacement is in the new one.
struct Splice {
    size_t oldStart;
    size_t oldEnd;
    size_t newStart;
    size_t newEnd;
};

// Each unit a replacement put in must be storable, and so must the units beside it, unless they
// were not storable before either: a text's own lone LF is the translator's, not the replace's.
void RequireStorable(std::u16string_view before, std::u16string_view after,
                     const std::vector<Splice>& splices)
{
    const auto refuse = [&](size_t at) { throw UnstorableReplacement(at, after[at]); };
    for (size_t i = 0; i < splices.size(); ++i) {
        const Splice& splice = splices[i];
        // Units put in are not compared with the old text: a lone LF that \0 copies back in is
        // refused too.
        for (size_t at = splice.newStart; at < splice.newEnd; ++at)
            if (UnstorableAt(after, at))
                refuse(at);
        // When two replacements touch, the unit before this one is the earlier splice's to check.
        // Otherwise copied text lies between, so oldStart - 1 is the same unit in the old text.
        const bool previousTouches = i > 0 && splices[i - 1].newEnd == splice.newStart;
        // Deleting the LF of a, CR, LF, b gives the splice 2 to 3, now 2 to 2; the CR at 1 is then
        // followed by b and is refused.
        if (splice.newStart > 0 && !previousTouches && UnstorableAt(after, splice.newStart - 1)
            && !UnstorableAt(before, splice.oldStart - 1))
            refuse(splice.newStart - 1);
        const bool nextTouches = i + 1 < splices.size() && splices[i + 1].newStart == splice.newEnd;
        if (splice.newEnd < after.size() && !nextTouches && UnstorableAt(after, splice.newEnd)
            && !UnstorableAt(before, splice.oldEnd))
            refuse(splice.newEnd);
    }
}

} // namespace

UnstorableReplacement::UnstorableReplacement(size_t offset, char16_t unit)
    : std::runtime_error("replacement leaves a unit the file cannot store")
    , fOffset(offset)
    , fUnit(unit)
{
}

std::optional<ReplacedText> ReplaceAllInText(std::u16string_view text, const FindPattern& pattern,
                                             const ReplacementTemplate& replacement)
{
    ReplacedText replaced;
    std::vector<Splice> splices;
    size_t copied = 0;
    pattern.ForEachMatch(text, [&](const FindPattern::Match& match) {
        // copied is the end of the last match. Replacing - by -- in a-b-c gives the splices 1 to
        // 2, now 1 to 3, and 3 to 4, now 4 to 6.
        replaced.text += text.substr(copied, match.start - copied);
        const size_t newStart = replaced.text.size();
        replacement.AppendFor(text, match, replaced.text);
        splices.push_back({match.start, match.end, newStart, replaced.text.size()});
        copied = match.end;
    });
    if (splices.empty())
        return std::nullopt;
    replaced.text += text.substr(copied);
    replaced.count = splices.size();
    RequireStorable(text, replaced.text, splices);
    return replaced;
}

// match must come from this same text and still be the pattern's latest, since its group offsets
// are read here.
std::u16string ReplaceOneInText(std::u16string_view text, const FindPattern::Match& match,
                                const ReplacementTemplate& replacement)
{
    std::u16string replaced(text.substr(0, match.start));
    const size_t newStart = replaced.size();
    replacement.AppendFor(text, match, replaced);
    const size_t newEnd = replaced.size();
    replaced += text.substr(match.end);
    RequireStorable(text, replaced, {{match.start, match.end, newStart, newEnd}});
    return replaced;
}
