// The languages of a translation pair as TMX names them.
#pragma once

#include <optional>
#include <string>

class TItem;

// "ru" when the letters of the tree's texts are mostly Cyrillic, "en" when mostly Latin; nothing
// when they hold no letters. The first 10,000 letters decide.
std::optional<std::string> GuessLanguage(const TItem& root);
// Whether tag can name a language in a TMX file: letters, digits, "-" and "_" ("ru", "en-GB").
bool IsLanguageTag(const std::string& tag);

struct CommandLine;

struct PairLanguages {
    // Each as --source-lang and --target-lang give it, else guessed from the reference's and the
    // file's texts; empty when neither.
    std::string source;
    std::string target;
};

// Throws CliError(Usage) for a language option that is no language tag.
PairLanguages LanguagesOf(const CommandLine& line, const TItem& file, const TItem& reference);
