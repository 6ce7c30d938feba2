#include "cli/formats/PoLineBreaks.h"

namespace {

bool BreaksAreAllCrLf(std::u16string_view text)
{
    bool anyBreak = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
        if (text[i] == u'\n') {
            if (i == 0 || text[i - 1] != u'\r')
                return false;
            anyBreak = true;
        }
    }
    return anyBreak;
}

} // namespace

std::u16string ToPoBreaks(std::u16string_view text)
{
    std::u16string result;
    if (!BreaksAreAllCrLf(text))
        return std::u16string(text);
    result.reserve(text.size());
    for (char16_t unit : text) {
        if (unit != u'\r')
            result += unit;
    }
    return result;
}

std::u16string ToRecordBreaks(std::u16string_view translation, std::u16string_view recordText)
{
    if (!BreaksAreAllCrLf(recordText))
        return std::u16string(translation);
    std::u16string result;
    result.reserve(translation.size());
    for (size_t i = 0; i < translation.size(); ++i) {
        if (translation[i] == u'\n' && (i == 0 || translation[i - 1] != u'\r'))
            result += u'\r';
        result += translation[i];
    }
    return result;
}
