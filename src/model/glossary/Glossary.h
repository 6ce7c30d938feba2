// A glossary: the game's own words (a planet, a ship class, an item) and how they are translated,
// as one or more glossary files give them, read into one list.
#pragma once

#include <string>
#include <vector>

struct GlossaryEntry {
    // One or more words, as the file writes them.
    std::u16string term;
    // At least one; any of them counts as the term translated.
    std::vector<std::u16string> translations;
    std::u16string note;
};

struct Glossary {
    // As a TBX file names them; empty where the file does not (CSV).
    std::string sourceLanguage;
    std::string targetLanguage;
    std::vector<GlossaryEntry> entries;
};
