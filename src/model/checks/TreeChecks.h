// The checks of every record of a tree, each text against its record's text in the reference
// when one is matched: one walk for the editor's marks and for lexorium-cli check.
#pragma once

#include "model/checks/CharacterCoverage.h"
#include "model/checks/TextChecks.h"
#include "model/checks/TranslationCensus.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>

class ReferenceMatch;
class TItem;

// What the checks of one file compare with: the characters the fonts may lack, the reference's
// texts when one is matched, and the translations of the file's records.
class FileCheckContext {
public:
    // characters and translations count each record's text under the record's address; match is
    // the tree's match with a reference, nullptr without one.
    FileCheckContext(CharacterCoverage characters, TranslationCensus translations, const ReferenceMatch* match,
                     CheckSettings settings);
    // The context points into itself.
    FileCheckContext(const FileCheckContext&) = delete;
    FileCheckContext& operator=(const FileCheckContext&) = delete;

    const CheckContext& Context() const { return fContext; }
    // The reference's text of record, or nothing where the reference lacks it or there is none.
    std::optional<std::u16string_view> ReferenceText(const TItem& record) const;
    CheckSet Check(const TItem& record) const;
    // The same for the record at place in the tree's pre-order, the root's being 0.
    CheckSet CheckInPreOrder(const TItem& record, size_t place) const;
    std::vector<Finding> Describe(const TItem& record) const;
    // The same for the record at place in the tree's pre-order.
    std::vector<Finding> DescribeInPreOrder(const TItem& record, size_t place) const;
    // Takes again from the match whether the two files differ, after texts changed; true when
    // that changed.
    bool FollowMatch();
    // The glossary the texts' terms are checked with, nullptr for none; it outlives the context.
    void SetGlossary(const GlossaryCheck* glossary) { fContext.glossary = glossary; }
    // The spelling of the translation, nullptr for none; it outlives the context.
    void SetSpelling(const SpellingCheck* spelling) { fContext.spelling = spelling; }
    // The characters the game's fonts hold, nullptr for none; they outlive the context.
    void SetFontCharacters(const CharacterSet* characters) { fContext.fontCharacters = characters; }

private:
    CharacterCoverage fCharacters;
    TranslationCensus fTranslations;
    const ReferenceMatch* fMatch;
    CheckContext fContext;
};

struct FlaggedRecord {
    const TItem& record;
    // Its rows below the root, and the items from the root's child down to it.
    std::span<const uint32_t> rows;
    std::span<const TItem* const> ancestors;
    CheckSet failed;
    // In the tree's pre-order, the root's being 0.
    size_t place = 0;
};

// The characters the fonts may lack, by the texts of the tree and of its reference (nullptr for
// none).
CharacterCoverage CoverageOf(const TItem& root, const TItem* reference);

// The translations of the records of match's tree by their texts as they are now, when enabled
// holds inconsistent and there is a match; else an empty census, which costs nothing.
TranslationCensus TranslationsOf(const ReferenceMatch* match, CheckSet enabled);

// Calls flagged for every record below root that fails a check, in view order. Depth costs heap.
void CheckTree(const TItem& root, const FileCheckContext& checks,
               const std::function<void(const FlaggedRecord&)>& flagged);
// The same walk with what failed already known: failed(record, place) tells it.
void CheckTree(const TItem& root, const std::function<CheckSet(const TItem&, size_t place)>& failed,
               const std::function<void(const FlaggedRecord&)>& flagged);

// What every record below root fails, with what each check found, by place in pre-order less one,
// the records checked on up to threads threads at once: for lexorium-cli, where nothing changes a
// text while the checks read. Takes a pointer per record, and the findings.
std::vector<std::vector<Finding>> DescribeTree(const TItem& root, const FileCheckContext& checks, unsigned threads);
