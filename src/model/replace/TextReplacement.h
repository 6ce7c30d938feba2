// Replacing the matches of a pattern in one text, and checking that what comes out can be stored.
#pragma once

#include "model/replace/FindPattern.h"
#include "model/replace/ReplacementTemplate.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A replacement would leave a unit the file cannot store (see StorableText.h) where the text had
// none: a group that brings in half a CR LF break, a deleted LF that leaves its CR alone.
class UnstorableReplacement : public std::runtime_error {
public:
    UnstorableReplacement(size_t offset, char16_t unit);
    // Where in the replaced text, and which unit.
    size_t offset() const { return fOffset; }
    char16_t unit() const { return fUnit; }

private:
    size_t fOffset;
    char16_t fUnit;
};

struct ReplacedText {
    std::u16string text;
    size_t count = 0;
};

// text with every match replaced; nothing when nothing matched. Throws MatchGaveUp and
// UnstorableReplacement.
std::optional<ReplacedText> ReplaceAllInText(std::u16string_view text, const FindPattern& pattern,
                                             const ReplacementTemplate& replacement);
// text with one match replaced. Throws UnstorableReplacement.
std::u16string ReplaceOneInText(std::u16string_view text, const FindPattern::Match& match,
                                const ReplacementTemplate& replacement);
