// Puts the translations of PO entries into a tree. An entry is applied only where its msgid is
// still the text it was made from, so a translation made for another version of the file never
// lands on a text it was not made for.
#pragma once

#include "cli/formats/PoReader.h"

#include <string>
#include <vector>

class TItem;

struct RefusedEntry {
    // Where the entry starts in the PO file; 0 when that cannot be told.
    size_t line;
    std::string reason;
};

struct TranslationOutcome {
    size_t replaced = 0;
    size_t same = 0;
    size_t untranslated = 0;
    size_t fuzzy = 0;
    std::vector<RefusedEntry> refused;
};

// Judges every entry against the texts as read, then replaces the texts of those that fit. With a
// reference, an entry's msgid must be the reference's text at its path (export --reference)
// rather than the record's own.
TranslationOutcome ApplyTranslations(TItem& root, const std::vector<PoEntry>& entries, TItem* reference = nullptr);
