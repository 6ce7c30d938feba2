#include "model/checks/CharacterCoverage.h"

namespace {

using Record = CharacterCensus::Record;

// The script of a letter; Script_Unknown for any other character and for a letter shared by
// scripts, which a font has or lacks one by one.
QChar::Script LetterScript(char32_t character)
{
    if (!QChar::isLetter(character))
        return QChar::Script_Unknown;
    const QChar::Script script = QChar::script(character);
    return script == QChar::Script_Common || script == QChar::Script_Inherited ? QChar::Script_Unknown : script;
}

} // namespace

CharacterCoverage::CharacterCoverage(const CharacterCensus& file, const CharacterCensus* reference)
    : fBasic(0x10000)
{
    file.ForEachHeld([this](char32_t character, Record holder) {
        const QChar::Script script = LetterScript(character);
        if (script != QChar::Script_Unknown)
            fScripts[script] = CharacterCensus::Merged(fScripts[script], holder);
    });
    if (reference) {
        reference->ForEachHeld([this](char32_t character, Record) {
            const QChar::Script script = LetterScript(character);
            if (script != QChar::Script_Unknown)
                fScripts[script] = CharacterCensus::kSeveral;
        });
    }
    const auto verdict = [&](char32_t character) {
        const QChar::Script script = LetterScript(character);
        if (script != QChar::Script_Unknown)
            return fScripts[script];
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
    const QChar::Script script = LetterScript(character);
    return script == QChar::Script_Unknown ? nullptr : fScripts[script];
}
