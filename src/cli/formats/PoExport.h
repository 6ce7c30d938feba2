// The texts of a tree as a PO file for translation tools (Poedit, Weblate, Lokalize, OmegaT).
#pragma once

#include <string>

class TItem;
class TStream;

struct PoExportSettings {
    // Names the DAT file in the header's Project-Id-Version.
    std::string project;
    // The header's Language: the language of the msgstr texts; may be empty.
    std::string language;
    // msgstr starts as the text itself, for correcting texts in place.
    bool fill = false;
};

// One entry per record with a non-empty text, in file order; texts a PO file cannot hold are
// left out and named on stderr. Returns how many were left out.
size_t WriteTranslationPo(const TItem& root, const PoExportSettings& settings, TStream& out);
