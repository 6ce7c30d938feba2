// Records, words and characters of a part of a file, in all and translated; what is not translated
// is the difference.
#pragma once

#include "model/counts/TextCounts.h"

#include <cstdint>

struct Counts {
    uint64_t records = 0;
    uint64_t words = 0;
    uint64_t characters = 0;

    void Add(const TextCounts& text, int sign)
    {
        records += uint64_t(int64_t(sign));
        words += uint64_t(int64_t(sign) * text.words);
        characters += uint64_t(int64_t(sign) * text.characters);
    }
    Counts& operator+=(const Counts& other)
    {
        records += other.records;
        words += other.words;
        characters += other.characters;
        return *this;
    }
    friend bool operator==(const Counts&, const Counts&) = default;
};

struct WorkCounts {
    Counts all;
    // Only with a reference: the records translated, measured in their sources.
    Counts translated;

    Counts Untranslated() const
    {
        return {all.records - translated.records, all.words - translated.words,
                all.characters - translated.characters};
    }
    WorkCounts& operator+=(const WorkCounts& other)
    {
        all += other.all;
        translated += other.translated;
        return *this;
    }
    friend bool operator==(const WorkCounts&, const WorkCounts&) = default;
};

// Percent of part in whole, rounded down, so that 100 % means all of it; 0 for an empty whole.
inline int PercentOf(uint64_t part, uint64_t whole)
{
    return whole == 0 ? 0 : int(part * 100 / whole);
}
