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
    // With a reference, msgid is the reference's text of the record's path and msgstr the
    // record's text where that is a translation of it.
    const TItem* reference = nullptr;
};

struct PoExportCounts {
    // Texts a PO file cannot hold, named on stderr.
    size_t unexportable = 0;
    // With a reference: the entries with a translation and those without, and the records with a
    // text that the reference has no text for, which have no entry.
    size_t translated = 0;
    size_t untranslated = 0;
    size_t withoutSource = 0;
};

// One entry per record with a non-empty text (with a reference: whose reference's text is not
// empty), in file order.
PoExportCounts WriteTranslationPo(const TItem& root, const PoExportSettings& settings, TStream& out);
