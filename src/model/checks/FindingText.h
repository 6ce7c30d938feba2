// What the checks' words in either language are made of: blanks made visible, characters by
// code point.
#pragma once

#include <string>
#include <string_view>

// Tab, CR and LF as \t, \r and \n, other blanks but the space as \uXXXX; the rest as it is.
std::u16string VisibleBlanks(std::u16string_view text);
// "U+01C5", "U+1F600": the code point of the one character text holds.
std::u16string CodePointName(std::u16string_view character);
