// The translations known for each source text, from the open pair and from memory files, for
// filling untranslated records: a source with one translation can be filled, a source with two
// or more different ones is a conflict for the translator. Line breaks compare as LF, so that
// CR LF texts of the game meet the LF texts that other tools write.
//
// Memory: the texts are viewed, not copied; they outlive the table. About 80 bytes per source.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class ExactTranslations {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // One translation of a source from one origin (the pair, or a memory file, as the caller
    // numbers them); the offers of one source are chained.
    struct Offer {
        std::u16string_view translation;
        uint32_t origin;
        uint32_t next;
    };

    void Reserve(size_t sources);
    void Add(std::u16string_view source, std::u16string_view translation, uint32_t origin);

    // The sources, in the order they were first added, and the first offer of each.
    const std::vector<std::u16string_view>& Sources() const { return fSources; }
    uint32_t FirstOffer(uint32_t source) const { return fFirstOffers[source]; }
    const Offer& OfferAt(uint32_t offer) const { return fOffers[offer]; }
    // The index of source in Sources(), or kNone.
    uint32_t Find(std::u16string_view source) const;
    // Whether the source's offers hold two different translations.
    bool Conflicts(uint32_t source) const;

private:
    struct BreakBlindHash {
        size_t operator()(std::u16string_view text) const;
    };
    struct BreakBlindEqual {
        bool operator()(std::u16string_view a, std::u16string_view b) const;
    };

    std::unordered_map<std::u16string_view, uint32_t, BreakBlindHash, BreakBlindEqual> fBySource;
    std::vector<std::u16string_view> fSources;
    std::vector<uint32_t> fFirstOffers;
    std::vector<Offer> fOffers;
};

// Whether two texts are the same once every CR LF is taken as LF.
bool SameUpToBreaks(std::u16string_view a, std::u16string_view b);
