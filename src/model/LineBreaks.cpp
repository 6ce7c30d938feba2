#include "LineBreaks.h"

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
        if (!BreaksLine(text[i]))
            continue;
        const bool pair = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        return {i, i + (pair ? 2 : 1)};
    }
    return {text.size(), text.size()};
}

size_t CountLineBreaks(std::u16string_view text)
{
    // Every break unit counts, less the LF of each CR LF pair; a loop without branches that the
    // compiler can vectorise, as a million texts go through it when a whole file is shown.
    size_t units = 0;
    size_t pairs = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        units += BreaksLine(text[i]);
        pairs += i > 0 && text[i] == u'\n' && text[i - 1] == u'\r';
    }
    return units - pairs;
}
