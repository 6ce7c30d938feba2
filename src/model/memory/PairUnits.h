// The open pair as a translation memory: one unit per record of the edited tree whose reference
// record has a text, its source being that text. A unit's translation is its record's text as it
// is at the moment it is asked for, so the memory follows every edit without being rebuilt; a unit
// counts only while its record is translated (a text of its own, neither empty nor the source).
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class ReferenceMatch;
class TItem;

class PairUnits {
public:
    // Walks the edited tree, root excluded; both trees and the match outlive the units. Cheap
    // enough for the user interface thread at a million records (no text is copied).
    PairUnits(const TItem& edited, const ReferenceMatch& match);

    uint32_t Size() const { return uint32_t(fRecords.size()); }
    const TItem& Record(uint32_t unit) const { return *fRecords[unit]; }
    std::u16string_view Source(uint32_t unit) const { return fSources[unit]; }
    // The sources, for MemoryIndex::Build.
    const std::vector<std::u16string_view>& Sources() const { return fSources; }
    // The record's text when it is translated, else nothing.
    std::optional<std::u16string_view> Translation(uint32_t unit) const;
    // The unit of record, if it has one.
    std::optional<uint32_t> UnitOf(const TItem& record) const;

private:
    std::vector<const TItem*> fRecords;
    std::vector<std::u16string_view> fSources;
    // Units in the order of their records' addresses, for UnitOf.
    std::vector<uint32_t> fByAddress;
};

// Whether a text is a translation of source: its own, neither empty nor the source.
bool IsTranslation(std::u16string_view text, std::u16string_view source);
