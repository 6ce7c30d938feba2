// Finds a glossary's terms in source texts: whole words only (a term inside a longer word is not
// found), letter case folded, each word of a term matching any form of it (WordStems of the
// sources' language), and where two found terms overlap the longer wins (then the first).
#pragma once

#include "model/glossary/Glossary.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class WordStems;

struct TermHit {
    // The entry's place in the glossary.
    uint32_t entry;
    // Where the term stands in the text searched, in code units.
    size_t start;
    size_t length;

    bool operator==(const TermHit&) const = default;
};

class TermFinder {
public:
    // Indexes the terms; glossary and stems outlive the finder.
    TermFinder(const Glossary& glossary, const WordStems& stems);
    ~TermFinder();

    // The terms in text, in the order they stand. Any thread.
    std::vector<TermHit> Find(std::u16string_view text) const;

private:
    struct Index;
    std::unique_ptr<Index> fIndex;
};
