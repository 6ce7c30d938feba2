// What gettext's reader does not tell about a PO file. It keeps no line numbers for its messages,
// yet a translator needs them to find a refused entry; and it ends a string at a zero byte without
// a word, so that a text would arrive cut.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The 1-based line of every entry's first keyword (msgctxt, else msgid), in file order, the header
// and obsolete (#~) entries included, as gettext's reader lists its messages.
std::vector<size_t> PoEntryLines(std::string_view text);

struct PoZeroByte {
    size_t line;
    // The escape as written ("\000", "\x00"), or "a zero byte" for the byte itself.
    std::string spelling;
};

// The first place in a string of the header or an entry that gettext reads as a zero byte: \0 to
// \000, \x0 and \x00, the escapes that wrap to 0 in its one byte (\400, \x100), or the byte
// itself. Comments and obsolete entries are not looked at.
std::optional<PoZeroByte> FindPoZeroByte(std::string_view text);
