#include "cli/CheckMessages.h"

#include "cli/TextConversion.h"
#include "model/checks/FindingText.h"

namespace {

std::string Quoted(std::u16string_view text)
{
    std::string quoted(1, '"');
    quoted += ToUtf8(VisibleBlanks(text));
    quoted += '"';
    return quoted;
}

std::string List(const std::vector<std::u16string>& items)
{
    if (items.empty())
        return "none";
    std::string list;
    for (const std::u16string& item : items)
        list += (list.empty() ? "" : ", ") + ToUtf8(item);
    return list;
}

std::string Mark(const std::u16string& mark)
{
    return mark.empty() ? "no mark" : Quoted(mark);
}

std::string Blanks(const Finding& finding)
{
    std::string message;
    const char* const sides[] = {"leading", "trailing"};
    for (size_t side = 0; side < 2; ++side) {
        if (finding.found[side] == finding.expected[side])
            continue;
        message += (message.empty() ? "" : "; ") + std::string(sides[side]) + " blanks " + Quoted(finding.found[side])
            + ", the reference has " + Quoted(finding.expected[side]);
    }
    return message;
}

std::string NewCharacters(const Finding& finding)
{
    std::string list;
    for (const std::u16string& character : finding.found) {
        // A control character would act on the terminal: its code point alone names it.
        const bool printable = character.size() > 1 || character[0] >= 0x20;
        list += (list.empty() ? "" : ", ") + (printable ? Quoted(character) + " " : "") + ToUtf8(CodePointName(character));
    }
    return "the game's font may lack " + list;
}

} // namespace

std::string EnglishMessage(const Finding& finding)
{
    switch (finding.check) {
    case CheckId::LineBreak:
        return "lone " + List(finding.found) + "; the game's line breaks are CR LF";
    case CheckId::NewCharacter:
        return NewCharacters(finding);
    case CheckId::Empty:
        return "the reference has a text";
    case CheckId::LineCount:
        return std::to_string(finding.count) + " lines, the reference has " + std::to_string(finding.limit);
    case CheckId::LineLength:
        return "line " + std::to_string(finding.line) + " has " + std::to_string(finding.count)
            + " characters, more than " + std::to_string(finding.limit);
    case CheckId::Whitespace:
        return Blanks(finding);
    case CheckId::DoubleSpace:
        return "two spaces in a row on line " + std::to_string(finding.line);
    case CheckId::Numbers:
        return List(finding.found) + ", the reference has " + List(finding.expected);
    case CheckId::EndPunctuation:
        return "ends with " + Mark(finding.found[0]) + ", the reference with " + Mark(finding.expected[0]);
    case CheckId::Codes:
        return List(finding.found) + ", the reference has " + List(finding.expected);
    case CheckId::Brackets:
        return finding.expected.empty() ? Quoted(finding.found[0]) + " closes nothing"
                                        : Quoted(finding.found[0]) + " is not closed by " + Quoted(finding.expected[0]);
    case CheckId::Unchanged:
        return "the same as the reference's text";
    }
    return {};
}
