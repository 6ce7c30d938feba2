// A text on one line of output, so that a listing of old and new texts reads line by line and
// every text has one spelling: CR, LF, tab and backslash as \r, \n, \t and \\; other control
// characters, U+2028, U+2029 and lone surrogates as \uXXXX; everything else as UTF-8.
#pragma once

#include <string>
#include <string_view>

std::string EscapedLine(std::u16string_view text);
// A name or a message on one line of a terminal: escaped as EscapedLine does, but a backslash
// stays itself, so that a display path reads as search prints it and Ctrl+G takes it.
std::string VisibleLine(std::u16string_view text);
