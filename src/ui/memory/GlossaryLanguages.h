// Which languages the open pair is in, for the word forms of the glossary's terms: the sources'
// told by the reference's texts, the translations' by the translated records' texts. Only the
// first letters are looked at, so a guess over a large file costs little.
#pragma once

#include <optional>
#include <string>

class ReferenceMatch;
class TItem;

// Nothing when the texts hold no letters.
std::optional<std::string> GuessSourceLanguage(const TItem& reference);
std::optional<std::string> GuessTargetLanguage(const ReferenceMatch& match);
