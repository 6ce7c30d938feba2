// How a glossary file's fields become an entry, alike for every format.
#pragma once

#include "model/glossary/Glossary.h"

#include <string_view>

// Adds the entry of term, translations ("map|chart": several, separated by "|") and note, blanks
// around each trimmed; nothing when the term or every translation is empty.
void AddEntry(Glossary& glossary, std::u16string_view term, std::u16string_view translations, std::u16string_view note);
