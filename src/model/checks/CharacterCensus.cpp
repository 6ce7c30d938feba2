/*
 * Keeps one holder per character, which moves from nullptr to a record and on to kSeveral, where
 * it stays. Values below 0x10000 index a vector directly; the rest go to a map.
 */
#include "model/checks/CharacterCensus.h"

#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

namespace {

// Its address stands for "several": no record has it.
const char kSeveralRecords = 0;

} // namespace

const CharacterCensus::Record CharacterCensus::kSeveral = &kSeveralRecords;

CharacterCensus::CharacterCensus()
    : fBasic(0x10000, nullptr)
{
}

void CharacterCensus::Add(Record record, std::u16string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const TextCharacter character = CharacterAt(text, i);
        i += character.units;
        // A character new to the map starts at nullptr, which Merged replaces with record. Adding
        // A, A, B gives A, A, kSeveral.
        Record& holder = character.value < fBasic.size() ? fBasic[character.value] : fOthers[character.value];
        holder = Merged(holder, record);
    }
}

void CharacterCensus::AddTree(const TItem& root)
{
    WalkSubtree(
        root, [this](const TItem& item, const TItem*) { Add(&item, item.FText.View()); },
        [](const TItem&, const TItem*) {});
}

CharacterCensus::Record CharacterCensus::Holder(char32_t character) const
{
    if (character < fBasic.size())
        return fBasic[character];
    // Uses find because operator[] would insert an entry for a character that was merely asked
    // about.
    const auto found = fOthers.find(character);
    return found == fOthers.end() ? nullptr : found->second;
}
