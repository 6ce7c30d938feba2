// Line breaks between the game's texts and PO files. The game breaks lines with CR LF, and
// gettext's tools warn twice about every entry that holds a "\r", so a text whose breaks are all
// CR LF goes into a PO file with plain "\n"; a translation gets back the break style of the text
// it replaces. Only a text with mixed or lone-CR breaks keeps its "\r" in the PO file.
#pragma once

#include <string>
#include <string_view>

// The text as a PO file holds it.
std::u16string ToPoBreaks(std::u16string_view text);
