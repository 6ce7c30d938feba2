// Reading a translated PO file with GNU gettext's own reader (libgettextpo), which knows every
// form of the format that translation tools write.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PoEntry {
    // Where the entry starts in the file; 0 when that cannot be told.
    size_t line = 0;
    std::optional<std::string> context;
    std::string msgid;
    std::string msgstr;
    bool fuzzy = false;
    bool plural = false;
};

// The entries in file order, without the header and obsolete entries. Throws CliError(BadInput)
// for a file gettext reports errors in, one not in UTF-8, or one with a string gettext would cut at
// a zero byte; gettext's messages go to stderr.
std::vector<PoEntry> ReadPoEntries(const std::string& path);
