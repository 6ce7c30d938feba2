/*
 * Guesses the pair's languages by feeding record texts to a LanguageGuess until it has enough.
 */
#include "ui/memory/GlossaryLanguages.h"

#include "model/language/LanguageGuess.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/PreOrderCursor.h"
#include "model/tree/TItem.h"

std::optional<std::string> GuessSourceLanguage(const TItem& reference)
{
    LanguageGuess guess;
    for (PreOrderCursor<const TItem> cursor(reference); cursor.Next() && !guess.Enough();)
        guess.Add(cursor.Take().FText.View());
    return guess.Language();
}

std::optional<std::string> GuessTargetLanguage(const ReferenceMatch& match)
{
    LanguageGuess guess;
    // The walk cannot be stopped from inside the callback, so once there is enough the remaining
    // records are passed over without reading their texts.
    match.ForEachTranslated([&guess](const TItem& record, const TItem&) {
        if (!guess.Enough())
            guess.Add(record.FText.View());
    });
    return guess.Language();
}
