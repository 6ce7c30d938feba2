/*
 * Upper-cases a copy of the text in the caller's buffer and searches that, leaving the text itself
 * untouched.
 */
#include "model/text/TextMatch.h"

#include "model/text/UpperCase.h"

bool TextContainsPattern(std::u16string_view text, std::u16string_view pattern, std::u16string& buffer)
{
    if (pattern.empty() || text.empty() || pattern.size() > text.size())
        return false;
    buffer.assign(text);
    UpperCaseInPlace(buffer);
    return buffer.find(pattern) != std::u16string::npos;
}
