/*
 * Judges a UTF-16 unit by itself and its direct neighbours alone, so the same rule serves a scan
 * of a whole text and a check of single places around an edit.
 */
#include "model/replace/StorableText.h"

namespace {

bool IsHigh(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLow(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

// at must be below text.size(); only the neighbours are bounds-checked. In CR CR LF the first CR
// is unstorable, while the second pairs with the LF.
bool UnstorableAt(std::u16string_view text, size_t at)
{
    const char16_t unit = text[at];
    const bool hasNext = at + 1 < text.size();
    const bool hasPrevious = at > 0;
    switch (unit) {
    case u'\0':
        return true;
    case u'\r':
        return !hasNext || text[at + 1] != u'\n';
    case u'\n':
        return !hasPrevious || text[at - 1] != u'\r';
    default:
        if (IsHigh(unit))
            return !hasNext || !IsLow(text[at + 1]);
        if (IsLow(unit))
            return !hasPrevious || !IsHigh(text[at - 1]);
        return false;
    }
}

std::optional<size_t> FirstUnstorable(std::u16string_view text)
{
    for (size_t at = 0; at < text.size(); ++at)
        if (UnstorableAt(text, at))
            return at;
    return std::nullopt;
}

// Lone surrogates and lone CR or LF units stay as they are.
std::u16string WithoutNul(std::u16string_view text)
{
    std::u16string stored(text);
    std::erase(stored, u'\0');
    return stored;
}
