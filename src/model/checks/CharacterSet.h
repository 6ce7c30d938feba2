// The characters that occur in a set of texts: those the game's font is known to draw.
//
// Memory: one bit per Unicode code point, 136 KiB, whatever the texts.
#pragma once

#include <bitset>
#include <memory>
#include <string_view>

class TItem;

class CharacterSet {
public:
    CharacterSet();

    // Adds the characters of text; a lone surrogate counts as a character of its own.
    void Add(std::u16string_view text);
    // Adds the texts of every item of the tree, root included.
    void AddTree(const TItem& root);
    bool Contains(char32_t character) const { return character < kSize && fPresent->test(character); }

private:
    static constexpr size_t kSize = 0x110000;

    std::unique_ptr<std::bitset<kSize>> fPresent;
};

// The character at i of text and the number of code units it takes: a surrogate pair is one.
struct TextCharacter {
    char32_t value;
    size_t units;
};
inline TextCharacter CharacterAt(std::u16string_view text, size_t i)
{
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        return {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {unit, 1};
}
