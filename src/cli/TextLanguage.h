// The languages of a translation pair as TMX names them.
#pragma once

#include <string>

class TItem;

struct CommandLine;
class ReferenceMatch;

struct PairLanguages {
    // Each as --source-lang and --target-lang give it, else guessed from the reference's texts and
    // from the file's translated texts; empty when neither.
    std::string source;
    std::string target;
};

// Throws CliError(Usage) for a language option that is no language tag (letters, digits, "-"
// and "_": "ru", "en-GB").
PairLanguages LanguagesOf(const CommandLine& line, TItem& file, const TItem& reference, const ReferenceMatch& match);

// The language of file's translations: as --target-lang gives it, else guessed from the texts
// match holds translated, or from all of file's texts without a reference (match nullptr); empty
// when neither tells.
std::string TargetLanguageOf(const CommandLine& line, TItem& file, const ReferenceMatch* match);
