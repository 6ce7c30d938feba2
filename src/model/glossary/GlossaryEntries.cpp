/*
 * Turns the raw fields of one glossary row or term into an entry, or into nothing. The
 * translations are cut at each "|", and blank pieces are dropped, so a stored entry has a term and
 * at least one translation.
 */
#include "model/glossary/GlossaryEntries.h"

#include <QChar>

namespace {

std::u16string_view Trimmed(std::u16string_view text)
{
    // Text of blanks alone shrinks to an empty view.
    while (!text.empty() && QChar::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && QChar::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void AddEntry(Glossary& glossary, std::u16string_view term, std::u16string_view translations, std::u16string_view note)
{
    GlossaryEntry entry{std::u16string(Trimmed(term)), {}, std::u16string(Trimmed(note))};
    if (entry.term.empty())
        return;
    // For "map|chart" the pieces start at 0 and 4, then start becomes 10, past the size of 9, and
    // the loop ends.
    for (size_t start = 0; start <= translations.size();) {
        const size_t end = std::min(translations.find(u'|', start), translations.size());
        const std::u16string_view translation = Trimmed(translations.substr(start, end - start));
        if (!translation.empty())
            entry.translations.emplace_back(translation);
        start = end + 1;
    }
    if (!entry.translations.empty())
        glossary.entries.push_back(std::move(entry));
}
