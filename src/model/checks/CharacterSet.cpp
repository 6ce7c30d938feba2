#include "model/checks/CharacterSet.h"

#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

CharacterSet::CharacterSet()
    : fPresent(std::make_unique<std::bitset<kSize>>())
{
}

void CharacterSet::Add(std::u16string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const TextCharacter character = CharacterAt(text, i);
        fPresent->set(character.value);
        i += character.units;
    }
}

void CharacterSet::AddTree(const TItem& root)
{
    WalkSubtree(root, [this](const TItem& item, const TItem*) { Add(item.FText.View()); },
                [](const TItem&, const TItem*) {});
}
