#include "model/text/LineBreaks.h"

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
// The document's frame marks; text handed to the pane breaks there too.
constexpr char16_t kFrameStart = 0xfdd0;
constexpr char16_t kFrameEnd = 0xfdd1;

bool BreaksLine(char16_t unit)
{
    return unit == u'\n' || unit == u'\r' || unit == kParagraphSeparator || unit == kFrameStart
        || unit == kFrameEnd;
}

} // namespace

LineBreak FindLineBreak(std::u16string_view text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i) {
        // Letters, digits and punctuation lie between the two groups of breaks: one test each.
        if ((text[i] > u'\r' && text[i] < kParagraphSeparator) || !BreaksLine(text[i]))
            continue;
        const bool pair = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        return {i, i + (pair ? 2 : 1)};
    }
    return {text.size(), text.size()};
}

size_t CountLineBreaks(std::u16string_view text)
{
    // Every break unit counts, less the LF of each CR LF pair: two loops without branches that
    // the compiler vectorises, as a million texts go through here when a whole file is shown.
    size_t units = 0;
    for (const char16_t unit : text)
        units += size_t(unit == u'\n') + size_t(unit == u'\r') + size_t(unit == kParagraphSeparator)
            + size_t(unit == kFrameStart) + size_t(unit == kFrameEnd);
    size_t pairs = 0;
    for (size_t i = 1; i < text.size(); ++i)
        pairs += size_t(text[i] == u'\n') & size_t(text[i - 1] == u'\r');
    return units - pairs;
}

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
