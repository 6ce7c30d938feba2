/*
 * Settles which language each side of a translation pair is in. An option on the command line wins
 * and is checked for its form. Without it, texts are fed to a LanguageGuess until it has enough,
 * and a guess that stays undecided comes out as an empty string.
 */
#include "cli/TextLanguage.h"

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/PairWalk.h"
#include "model/language/LanguageGuess.h"
#include "model/tree/TItem.h"

#include <vector>

namespace {

// Walks the tree with its own stack instead of recursion, a parent before its children, and stops
// as soon as the guess has enough.
std::string GuessedFromReference(const TItem& root)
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
    return guess.Language().value_or(std::string());
}

// Untranslated texts are the reference's language; only the translated ones tell the file's.
std::string GuessedFromTranslations(TItem& root, const ReferenceMatch& match)
{
    LanguageGuess guess;
    WalkPair(root, match, [&](const PairVisit& visit) {
        // The callback returns nothing, so the walk goes on after the guess has enough; the later
        // visits just add no text.
        if (!guess.Enough() && visit.Translated())
            guess.Add(visit.record.FText);
    });
    return guess.Language().value_or(std::string());
}

// Checks the form only: 1 to 35 ASCII letters, digits, hyphens or underscores. A made-up tag such
// as xx passes, while an empty one or one with a space fails.
bool IsLanguageTag(const std::string& tag)
{
    if (tag.empty() || tag.size() > 35)
        return false;
    for (const char c : tag) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '_')
            return false;
    }
    return true;
}

std::string LanguageOption(const CommandLine& line, const std::string& option)
{
    const std::string tag = line.Option(option);
    if (!IsLanguageTag(tag))
        throw CliError(ExitCode::Usage, option + " takes a language tag such as ru or en-GB, not '" + tag + "'");
    return tag;
}

} // namespace

PairLanguages LanguagesOf(const CommandLine& line, TItem& file, const TItem& reference, const ReferenceMatch& match)
{
    return {line.HasOption("--source-lang") ? LanguageOption(line, "--source-lang") : GuessedFromReference(reference),
            line.HasOption("--target-lang") ? LanguageOption(line, "--target-lang")
                                            : GuessedFromTranslations(file, match)};
}

std::string TargetLanguageOf(const CommandLine& line, TItem& file, const ReferenceMatch* match)
{
    if (line.HasOption("--target-lang"))
        return LanguageOption(line, "--target-lang");
    return match ? GuessedFromTranslations(file, *match) : GuessedFromReference(file);
}
