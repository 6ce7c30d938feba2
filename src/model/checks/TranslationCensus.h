// Which translations each text of the reference has in one file: per source text a record
// translates, its distinct translations and the record that holds each, one or several. It tells
// whether records other than the one checked translate the record's source otherwise.
//
// Sources are kept as views of the reference's texts and compared in full. Translations are kept
// by a 64-bit hash of their text, so the census stays small and stays true of the texts counted
// after they change; two different translations of one source hash alike with a chance of 2^-64.
//
// Memory: about 64 bytes per source translated; for a source translated more than one way, about
// 48 more per translation and 40 per record that alone holds one.
// Lifetime: the source texts added outlive the census.
#pragma once

#include "model/checks/CharacterCensus.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

// A translated record: its source and its own text both not empty, and different.
inline bool IsTranslation(std::u16string_view text, std::u16string_view source)
{
    return !text.empty() && !source.empty() && text != source;
}

class TranslationCensus {
public:
    using Record = CharacterCensus::Record;

    TranslationCensus() = default;
    // Its tables point into themselves: a move keeps them, a copy would not.
    TranslationCensus(TranslationCensus&&) = default;
    TranslationCensus& operator=(TranslationCensus&&) = default;
    TranslationCensus(const TranslationCensus&) = delete;
    TranslationCensus& operator=(const TranslationCensus&) = delete;

    // Room for this many sources, so that the tables need not grow while they are counted.
    void Reserve(size_t sources) { fSources.reserve(sources); }
    // Counts translation as record's translation of source; IsTranslation(translation, source).
    void Add(Record record, std::u16string_view source, std::u16string_view translation);
    // How many translations of source, other than translation, records other than record hold.
    // What record held when counted is its own, whatever its text is now.
    size_t OtherTranslations(Record record, std::u16string_view source, std::u16string_view translation) const;

private:
    struct Source {
        uint32_t translations;
        // The first translation and its holder: all a source translated one way needs.
        uint64_t first;
        Record firstHolder;
    };
    struct Translation {
        const Source* source;
        uint64_t hash;
        bool operator==(const Translation&) const = default;
    };
    struct TextHash {
        size_t operator()(std::u16string_view text) const;
    };
    struct TranslationHash {
        size_t operator()(const Translation& translation) const;
    };

    std::unordered_map<std::u16string_view, Source, TextHash> fSources;
    // The holder of each translation of a source translated more than one way.
    std::unordered_map<Translation, Record, TranslationHash> fHolders;
    // For those sources, the translation each record holds alone.
    std::unordered_map<Record, uint64_t> fAlone;
};
