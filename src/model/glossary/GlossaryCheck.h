// What the glossary check compares a record with: the glossary's terms found in the source (its
// reference text), each of which the translation must hold in one of the term's translations, in
// any word form of the translations' language.
#pragma once

#include "model/glossary/Glossary.h"
#include "model/glossary/TermFinder.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class WordStems;

class GlossaryCheck {
public:
    GlossaryCheck(std::shared_ptr<const Glossary> glossary, std::shared_ptr<const WordStems> sourceStems,
                  std::shared_ptr<const WordStems> targetStems);
    ~GlossaryCheck();

    const Glossary& Terms() const { return *fGlossary; }
    const TermFinder& Finder() const { return *fFinder; }
    // The terms source holds whose translations translation lacks, in the order they stand in
    // source, each once. Any thread.
    std::vector<TermHit> Missing(std::u16string_view source, std::u16string_view translation) const;

private:
    std::shared_ptr<const Glossary> fGlossary;
    std::shared_ptr<const WordStems> fSourceStems;
    std::shared_ptr<const WordStems> fTargetStems;
    std::unique_ptr<TermFinder> fFinder;
    struct Translations;
    std::unique_ptr<Translations> fTranslations;
};
