// Where the text pane breaks a text into lines: at CR LF, a lone CR, a lone LF and the three
// separators its document also treats as the end of a block; U+2028 stays inside a line. And how a
// text from elsewhere takes the game's CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct LineBreak {
    // The break's code units are [start, end); both equal the text's size when there is none.
    size_t start;
    size_t end;
};

// The first line break at or after from.
LineBreak FindLineBreak(std::u16string_view text, size_t from);
// The number of line breaks in text.
size_t CountLineBreaks(std::u16string_view text);

// Whether text has line breaks and every one of them is CR LF, as the game writes them.
bool BreaksAreAllCrLf(std::u16string_view text);
// A translation from elsewhere (a PO file, a memory) with the breaks of recordText: each lone LF
// becomes CR LF where every break of recordText is CR LF; otherwise the translation as it is.
std::u16string ToRecordBreaks(std::u16string_view translation, std::u16string_view recordText);
