// Which characters the game's fonts may lack, judged by what the open file and its reference use.
// A font covers an alphabet as a whole but signs one by one: a letter is new only when neither
// file uses a letter of its script (Latin, Cyrillic, Greek...) but in the record checked, and so
// is a digit 0-9 with the other digits; any other character (a sign, a letter of no one script)
// when neither the reference nor another record of the open file holds it. CR and LF are never
// new.
//
// Memory: a verdict per character of the Basic Multilingual Plane, 512 KiB.
#pragma once

#include "model/checks/CharacterCensus.h"

#include <QChar>

#include <array>
#include <unordered_map>
#include <vector>

class CharacterCoverage {
public:
    // reference: the census of the reference's texts, nullptr without one.
    CharacterCoverage(const CharacterCensus& file, const CharacterCensus* reference);

    // Whether character, in the text of record (as the open file's census counts it), is one the
    // fonts may lack.
    bool IsNew(char32_t character, CharacterCensus::Record record) const
    {
        const CharacterCensus::Record only = character < fBasic.size() ? fBasic[character] : Beyond(character);
        return only != CharacterCensus::kSeveral && (!only || only == record);
    }

private:
    // The verdict for a character past the Basic Multilingual Plane.
    CharacterCensus::Record Beyond(char32_t character) const;

    // Per script, and for the digits after the last, the one record of the open file whose
    // letters (digits) use it, nullptr for none and kSeveral for more than one or a reference
    // that uses it.
    std::array<CharacterCensus::Record, QChar::ScriptCount + 1> fScripts{};
    // Per character: kSeveral where it is covered, else the one record it is new in, or nullptr
    // where it is new in any.
    std::vector<CharacterCensus::Record> fBasic;
    // The same for the characters past it that either file holds.
    std::unordered_map<char32_t, CharacterCensus::Record> fBeyond;
};
