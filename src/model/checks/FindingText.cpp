/*
 * Spells out characters that are hard to tell apart on screen, blanks as escapes and single
 * characters as U+ names, both through one fixed-width hex writer.
 */
#include "model/checks/FindingText.h"

#include "model/checks/CharacterCensus.h"

namespace {

std::u16string Hex(char32_t value, int digits)
{
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string hex;
    // Highest digit first: 4 digits shift by 12, 8, 4 and 0, so 0xA0 gives "00A0". Digits above
    // the width asked for are dropped.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        hex += kHex[(value >> shift) & 0xF];
    return hex;
}

} // namespace

std::u16string VisibleBlanks(std::u16string_view text)
{
    std::u16string visible;
    for (const char16_t c : text) {
        if (c == u'\t')
            visible += u"\\t";
        else if (c == u'\r')
            visible += u"\\r";
        else if (c == u'\n')
            visible += u"\\n";
        else if (c != u' ' && (c == u'\u00A0' || (c >= u'\u2000' && c <= u'\u200A') || c == u'\u202F' || c == u'\u3000'))
            visible += u"\\u" + Hex(c, 4);
        else
            visible += c;
    }
    return visible;
}

std::u16string CodePointName(std::u16string_view character)
{
    if (character.empty())
        return {};
    const char32_t value = CharacterAt(character, 0).value;
    return u"U+" + Hex(value, value > 0xFFFF ? 5 : 4);
}
