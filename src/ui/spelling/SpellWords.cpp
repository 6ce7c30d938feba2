/*
 * Splits a line into the words to be spell-checked, as positions in that line. SpellWords scans
 * once from left to right, and SpellWordAt searches its result, so both agree on where a word
 * ends.
 */
#include "ui/spelling/SpellWords.h"

namespace {

bool IsWordPart(QChar c)
{
    // A mark is part of its letter: "й" may come as "и" and a combining breve.
    return c.isLetterOrNumber() || c.isMark();
}

bool IsJoiner(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'-';
}

} // namespace

QList<WordSpan> SpellWords(QStringView line)
{
    QList<WordSpan> words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (!line[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool hasDigit = false;
        while (i < line.size()) {
            if (IsWordPart(line[i])) {
                hasDigit = hasDigit || line[i].isNumber();
                ++i;
            } else if (IsJoiner(line[i]) && i + 1 < line.size() && IsWordPart(line[i + 1])) {
                // A joiner counts only with a word character right after it: "кто-то" is one word,
                // "кто-" ends before the hyphen, and "a--b" gives two words.
                ++i;
            } else {
                break;
            }
        }
        if (!hasDigit)
            words.append({start, i - start});
    }
    return words;
}

std::optional<WordSpan> SpellWordAt(QStringView line, qsizetype position)
{
    for (const WordSpan& word : SpellWords(line)) {
        // Both edges count: in "ab cd" position 2 gives "ab" and 3 gives "cd". Words never touch,
        // so at most one fits.
        if (word.start <= position && position <= word.end())
            return word;
    }
    return std::nullopt;
}
