// What pretranslate did and left for the translator, as JSON (docs/json-format.md): the records
// filled, the records left alone because their source has different translations, and the near
// matches, which are never written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ExactTranslations;
class TStream;

class PretranslateReport {
public:
    // origins: the names of the pair (FILE) and of each memory file, as the offers number them.
    PretranslateReport(const ExactTranslations& translations, std::vector<std::string> origins);

    void Filled(std::u16string_view path, std::u16string_view source, uint32_t offer);
    void Conflict(std::u16string_view path, std::u16string_view source, uint32_t sourceIndex);
    struct Near {
        int score;
        uint32_t sourceIndex;
    };
    void Fuzzy(std::u16string_view path, std::u16string_view source, const std::vector<Near>& matches);

    // The whole report, with the count of untranslated records looked at.
    void Write(TStream& out, size_t untranslated) const;

private:
    void AppendOrigin(std::string& out, uint32_t origin) const;
    // Each different translation of a source once, with the origins that offer it.
    void AppendTranslations(std::string& out, uint32_t sourceIndex) const;

    const ExactTranslations& fTranslations;
    std::vector<std::string> fOrigins;
    std::string fFilled;
    std::string fConflicts;
    std::string fFuzzy;
    size_t fFilledCount = 0;
    size_t fConflictCount = 0;
    size_t fFuzzyCount = 0;
};
