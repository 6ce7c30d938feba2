// Where the text pane breaks a text into lines: at CR LF, a lone CR, a lone LF and the three
// separators its document also treats as the end of a block; U+2028 stays inside a line.
#pragma once

#include <cstddef>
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
