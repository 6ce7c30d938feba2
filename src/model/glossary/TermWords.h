// The words of a text as the glossary sees them: runs of letters, digits and combining marks, a
// hyphen between two of them belonging to the word ("северо-восток"). An apostrophe parts words:
// Hunspell takes "ship's" for a word of its own, not a form of "ship".
// What stands inside the game's codes ({name}, <color=red>, %s) is no word of the text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct TermWord {
    size_t start;
    size_t length;
    // Only blanks and line breaks stand between it and the word before: the two may be one term.
    bool followsClosely;
};

// Replaces words with the words of text, in order.
void SplitWords(std::u16string_view text, std::vector<TermWord>& words);
