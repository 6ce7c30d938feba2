#include "CharacterSet.h"

#include "TItem.h"
#include "TreeWalk.h"

namespace {

bool IsHigh(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

TextCharacter CharacterAt(std::u16string_view text, size_t i)
{
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]))
        return {0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {text[i], 1};
}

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
