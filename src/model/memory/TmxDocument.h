// A TMX file's translation units as a memory reads them: for each, the text in the source
// language and the text in the target language, inline tags kept as their text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TmxUnit {
    std::u16string source;
    std::u16string target;
};

struct TmxDocument {
    // The languages as the file names them (srclang and the target's xml:lang).
    std::string sourceLanguage;
    std::string targetLanguage;
    std::vector<TmxUnit> units;
};
