// Which records of a file hold each character of its texts: none, one (and which) or several.
// The open file's census tells whether a record other than the one checked holds a character;
// the reference's, whether it holds it at all.
//
// Memory: a record's address per character of the Basic Multilingual Plane, 512 KiB, and an
// entry per character past it that the texts hold.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

class TItem;

class CharacterCensus {
public:
    // The address of the record a text is counted under.
    using Record = const void*;
    // The holder of a character that more than one record holds.
    static const Record kSeveral;

    CharacterCensus();

    // Counts the characters of text under record; a lone surrogate counts as a character of its own.
    void Add(Record record, std::u16string_view text);
    // Counts the text of every item of the tree, root included, under the item.
    void AddTree(const TItem& root);

    // The one record that holds character, kSeveral when more do, nullptr when none does.
    Record Holder(char32_t character) const;
    // Calls each(character, holder) for every character a record holds.
    template <class Each>
    void ForEachHeld(Each&& each) const
    {
        for (char32_t character = 0; character < fBasic.size(); ++character) {
            if (fBasic[character])
                each(character, fBasic[character]);
        }
        for (const auto& [character, holder] : fOthers)
            each(character, holder);
    }

    // Both records together: the one, or kSeveral when they differ.
    static Record Merged(Record a, Record b) { return !a || a == b ? b : !b ? a : kSeveral; }

private:
    std::vector<Record> fBasic;
    std::unordered_map<char32_t, Record> fOthers;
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
