// The checks of one record's text, alone or against its reference's text: the one
// implementation behind the editor's marks and lexorium-cli check.
#pragma once

#include "model/checks/CheckId.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterCoverage;
class CharacterSet;
class GlossaryCheck;
class SpellingCheck;
class TranslationCensus;

// The values a limit may be given, in the window and on the command line alike.
struct SettingRange {
    int least;
    int most;

    bool Holds(long long value) const { return value >= least && value <= most; }
    int Clamp(long long value) const { return int(std::clamp<long long>(value, least, most)); }
};

struct CheckSettings {
    CheckSet enabled = CheckSet::Defaults();
    // A line is too long when it outgrows the longest line of the reference's text by more than
    // this share AND by more than this many characters: a translated sentence runs up to a third
    // longer, a short label half as long again with a few letters. Past eleven times as long a
    // line fits no box the reference's did.
    int maxGrowthPercent = 40;
    static constexpr SettingRange kMaxGrowthRange{0, 1000};
    int maxGrowthCharacters = 10;
    static constexpr SettingRange kMaxGrowthCharactersRange{0, 100'000};
    // No line may be longer than this many characters; 0 for no such limit.
    int maxLine = 0;
    static constexpr SettingRange kMaxLineRange{0, 100'000};

    bool operator==(const CheckSettings&) const = default;
};

// What the checks of one file compare each text with besides its reference's text.
struct CheckContext {
    CheckSettings settings;
    // Which characters the game's fonts may lack; without it new-character is skipped.
    const CharacterCoverage* characters = nullptr;
    // The file as a whole differs from its reference: only then is an identical text unchanged.
    bool fileDiffers = false;
    // The translations of the file's records; without it inconsistent is skipped.
    const TranslationCensus* translations = nullptr;
    // The glossary's terms and translations; without it glossary is skipped.
    const GlossaryCheck* glossary = nullptr;
    // The translation's dictionary and the personal list; without it spelling is skipped.
    const SpellingCheck* spelling = nullptr;
    // The characters the game's fonts hold; without it characters is skipped.
    const CharacterSet* fontCharacters = nullptr;
};

// What one check found in a text, for a message in either language. Which fields a check fills:
//   line-break      found: "CR" and/or "LF", the kinds of lone breaks
//   new-character   found: each new character, in order of first use
//   line-count      count: the text's lines, limit: the reference's
//   line-length     line: the first line too long (from 1), count: its characters, limit: its most,
//                   reference: the reference's longest line where the limit comes from it, else 0
//   whitespace      found, expected: the leading and the trailing blanks of the text and the reference
//   double-space    line: where the first two spaces in a row are
//   numbers, codes  found: those only the text has, expected: those only the reference has
//   end-punctuation found, expected: the final mark of the text and the reference, "" for none
//   brackets        found: the first bracket or quote without its pair, or a straight quote "
//                   whose count is odd; expected: the closing one it lacks, empty for a closing
//                   one that nothing opened and for the straight quote
//   inconsistent    count: the translations of its source, other than its own, that other records hold
//   glossary        found: each term the reference holds and the text lacks a translation of, as it
//                   stands in the reference; expected: the term's translations, each separated by "|"
//   doubled-word    found: the word the second time; line: its line (from 1)
//   start-case      found, expected: the first letter of the text and of the reference
//   mixed-script    found: the stray letter, the word; count: the letter's place in the word (from 1)
//   spelling        found: each unknown word, in order of first use
//   characters      found: each character the characters file lacks, in order of first use
struct Finding {
    CheckId check;
    std::vector<std::u16string> found;
    std::vector<std::u16string> expected;
    size_t line = 0;
    size_t count = 0;
    size_t limit = 0;
    size_t reference = 0;

    bool operator==(const Finding&) const = default;
};

// The enabled checks that text fails. reference is its record's text in the reference, or
// nothing where there is none: the checks that need one are then skipped. record is the address
// the record's text is counted under in the censuses of the open file's characters and translations.
CheckSet CheckText(std::u16string_view text, std::optional<std::u16string_view> reference,
                   const CheckContext& context, const void* record = nullptr);
// The same checks, with what each found, in the order of AllChecks().
std::vector<Finding> DescribeText(std::u16string_view text, std::optional<std::u16string_view> reference,
                                  const CheckContext& context, const void* record = nullptr);
