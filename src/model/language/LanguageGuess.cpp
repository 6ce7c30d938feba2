/*
 * Counts Cyrillic and Latin letters over successive Add calls and names the language with the
 * larger count.
 */
#include "model/language/LanguageGuess.h"

#include <QChar>

namespace {

constexpr size_t kLettersEnough = 10000;

} // namespace

void LanguageGuess::Add(std::u16string_view text)
{
    for (const char16_t unit : text) {
        if (!QChar::isLetter(unit))
            continue;
        const QChar::Script script = QChar::script(unit);
        // Each comparison adds 0 or 1; a letter of another script, such as Greek, adds to neither.
        fCyrillic += script == QChar::Script_Cyrillic;
        fLatin += script == QChar::Script_Latin;
    }
}

bool LanguageGuess::Enough() const
{
    return fCyrillic + fLatin >= kLettersEnough;
}

std::optional<std::string> LanguageGuess::Language() const
{
    if (fCyrillic + fLatin == 0)
        return std::nullopt;
    // A tie goes to Russian.
    return fCyrillic >= fLatin ? "ru" : "en";
}
