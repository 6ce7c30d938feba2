/*
 * Cuts a text into words in one pass, looking up the kind of each code unit in a table built on
 * first use. Codes are found beforehand and stepped over whole. Along the way it tracks whether
 * only blanks have passed since the last word, which is how terms of several words are recognised.
 */
#include "model/glossary/TermWords.h"

#include "model/checks/TextCodes.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

enum UnitKind : uint8_t {
    // Zero, so it is what the table holds where nothing else is set.
    kOther,
    kWordUnit,
    // Inside a word only.
    kJoiner,
    kBlank,
    // Not in a word; most texts have none, and those need no look for codes.
    kCodeOpener,
};

const std::array<uint8_t, 0x10000>& UnitKinds()
{
    static const std::array<uint8_t, 0x10000> kinds = [] {
        std::array<uint8_t, 0x10000> table{};
        // The counter is wider than char16_t, which would wrap to 0 and never end the loop.
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            const char16_t c = char16_t(unit);
            // Surrogates count as word units, so a pair is not split.
            if (QChar::isSurrogate(c) || QChar::isLetterOrNumber(c) || QChar::isMark(c))
                table[unit] = kWordUnit;
            else if (QChar::isSpace(c))
                table[unit] = kBlank;
        }
        for (const char16_t joiner : std::u16string_view(u"-\u2010\u2011"))
            table[joiner] = kJoiner;
        // Set last, so an opener overrides any kind given above.
        for (char16_t unit = 0; unit < 0x80; ++unit) {
            if (MayOpenCode(unit))
                table[unit] = kCodeOpener;
        }
        return table;
    }();
    return kinds;
}

} // namespace

void SplitWords(std::u16string_view text, std::vector<TermWord>& words)
{
    words.clear();
    const std::array<uint8_t, 0x10000>& kinds = UnitKinds();
    // Codes, in order; a word ends where one begins, and none follows a code closely.
    thread_local std::vector<CodeSpan> codes;
    codes.clear();
    if (std::ranges::any_of(text, [&kinds](char16_t unit) { return kinds[unit] == kCodeOpener; }))
        FindCodes(text, [](CodeSpan code) { codes.push_back(code); });
    size_t nextCode = 0;
    bool closely = false;
    for (size_t at = 0; at < text.size();) {
        // Words stop at the next code's start and other units go by one at a time, so a start is
        // not stepped over.
        if (nextCode < codes.size() && at == codes[nextCode].start) {
            at += codes[nextCode++].size;
            closely = false;
            continue;
        }
        const uint8_t kind = kinds[text[at]];
        if (kind != kWordUnit) {
            // Blanks keep the link to the word before and anything else cuts it: "star, map" is
            // two words that are not close.
            closely = closely && kind == kBlank;
            ++at;
            continue;
        }
        const size_t codeStart = nextCode < codes.size() ? codes[nextCode].start : text.size();
        size_t end = at + 1;
        while (end < codeStart) {
            if (kinds[text[end]] == kWordUnit)
                ++end;
            else if (kinds[text[end]] == kJoiner && end + 1 < codeStart && kinds[text[end + 1]] == kWordUnit)
                end += 2;
            else
                break;
        }
        words.push_back({at, end - at, closely});
        closely = true;
        at = end;
    }
}
