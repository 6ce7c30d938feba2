#include "model/checks/CharacterCoverage.h"

namespace {

using Record = CharacterCensus::Record;

// What a font covers as a whole: the digits 0-9.
constexpr size_t kDigits = QChar::ScriptCount;
// A sign, or a letter shared by scripts, which a font has or lacks one by one.
constexpr size_t kNoGroup = QChar::Script_Unknown;

// The script of a letter, kDigits for a digit 0-9, kNoGroup for any other character.
size_t GroupOf(char32_t character)
{
    if (character >= U'0' && character <= U'9')
        return kDigits;
    if (!QChar::isLetter(character))
        return kNoGroup;
    const QChar::Script script = QChar::script(character);
    return script == QChar::Script_Common || script == QChar::Script_Inherited ? kNoGroup : size_t(script);
}

} // namespace

CharacterCoverage::CharacterCoverage(const CharacterCensus& file, const CharacterCensus* reference)
    : fBasic(0x10000)
{
    file.ForEachHeld([this](char32_t character, Record holder) {
        const size_t group = GroupOf(character);
        if (group != kNoGroup)
            fScripts[group] = CharacterCensus::Merged(fScripts[group], holder);
    });
    if (reference) {
        reference->ForEachHeld([this](char32_t character, Record) {
            const size_t group = GroupOf(character);
            if (group != kNoGroup)
                fScripts[group] = CharacterCensus::kSeveral;
        });
    }
    const auto verdict = [&](char32_t character) {
        const size_t group = GroupOf(character);
        if (group != kNoGroup)
            return fScripts[group];
        return reference && reference->Holder(character) ? CharacterCensus::kSeveral : file.Holder(character);
    };
    for (char32_t character = 0; character < fBasic.size(); ++character)
        fBasic[character] = verdict(character);
    // A line break is no glyph, and line-break judges its form.
    fBasic[u'\r'] = fBasic[u'\n'] = CharacterCensus::kSeveral;
    const auto beyond = [&](char32_t character, Record) {
        if (character >= fBasic.size())
            fBeyond[character] = verdict(character);
    };
    file.ForEachHeld(beyond);
    if (reference)
        reference->ForEachHeld(beyond);
}

Record CharacterCoverage::Beyond(char32_t character) const
{
    const auto found = fBeyond.find(character);
    if (found != fBeyond.end())
        return found->second;
    const size_t group = GroupOf(character);
    return group == kNoGroup ? nullptr : fScripts[group];
}
