// Whether unchanged is on where the user never chose: a text equal to its reference's is an
// untranslated one only when the reference is written in another script than the file. Between
// two files of one script (two releases of the translation) most texts are rightly the same.
#pragma once

class TItem;

// The first letters of each tree decide (see LanguageGuess), so a large file costs little.
bool UnchangedByDefault(const TItem& root, const TItem& reference);
