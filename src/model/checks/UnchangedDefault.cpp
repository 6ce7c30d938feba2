/*
 * Walks each of two trees in pre-order, feeding texts to a language guess until it has enough,
 * then compares the two languages guessed.
 */
#include "model/checks/UnchangedDefault.h"

#include "model/language/LanguageGuess.h"
#include "model/tree/TItem.h"

#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<std::string> ScriptOf(const TItem& root)
{
    LanguageGuess guess;
    std::vector<const TItem*> pending{&root};
    while (!pending.empty() && !guess.Enough()) {
        const TItem* item = pending.back();
        pending.pop_back();
        guess.Add(item->FText);
        // Reversed, so that the texts are read in file order.
        for (auto child = item->Children().end(); child != item->Children().begin();)
            pending.push_back(*--child);
    }
    return guess.Language();
}

} // namespace

bool UnchangedByDefault(const TItem& root, const TItem& reference)
{
    const std::optional<std::string> ours = ScriptOf(root);
    const std::optional<std::string> theirs = ScriptOf(reference);
    // If either tree yields no guess the answer is false: an unknown language is not taken for a
    // different one.
    return ours && theirs && *ours != *theirs;
}
