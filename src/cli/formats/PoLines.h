// Where each entry of a PO file starts. gettext's reader keeps no line numbers for its messages,
// yet a translator needs them to find a refused entry.
#pragma once

#include <string_view>
#include <vector>

// The 1-based line of every entry's first keyword (msgctxt, else msgid), in file order, the header
// and obsolete (#~) entries included, as gettext's reader lists its messages.
std::vector<size_t> PoEntryLines(std::string_view text);
