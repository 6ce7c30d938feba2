/*
 * Decides whether a word is spelled correctly and offers replacements. IsCorrect answers from the
 * cache fKnown and calls Judge only for a new word; Judge tries the personal list, then the
 * scripts the dictionaries cover, then the dictionaries themselves. AddPersonalWord changes the
 * list, the cache and the file together, so a word judged wrong earlier passes at once.
 */
#include "ui/spelling/SpellChecker.h"

#include "model/language/SpellDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

SpellChecker::SpellChecker(SpellDictionaries dictionaries, QString personalFile)
    : fDictionaries(std::move(dictionaries))
    , fPersonalFile(std::move(personalFile))
{
    QFile file(fPersonalFile);
    // A file that cannot be opened, as before the first word is added, just leaves the list empty.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList words = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& word : words) {
        // A list edited by hand on Windows ends its lines in CR LF.
        const QString trimmed = word.trimmed();
        // The line end after the last word leaves an empty piece: "a\nb\n" splits into "a", "b"
        // and "".
        if (!trimmed.isEmpty())
            fPersonal.insert(trimmed);
    }
}

QString SpellChecker::PersonalWordsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(u"personal-words.txt"_s);
}

bool SpellChecker::IsCorrect(const QString& word)
{
    if (const auto known = fKnown.constFind(word); known != fKnown.constEnd())
        return *known;
    const bool correct = Judge(word);
    fKnown.insert(word, correct);
    return correct;
}

bool SpellChecker::Judge(const QString& word)
{
    if (fPersonal.contains(word))
        return true;
    // A letter of a script no dictionary is for makes the word foreign to all of them. A word
    // mixing the scripts of two dictionaries (a Latin "C" in a Russian word) is judged, and wrong.
    for (QChar c : word) {
        // Digits, hyphens and apostrophes belong to no dictionary's script and must not make the
        // word foreign.
        if (!c.isLetter())
            continue;
        const bool covered = std::ranges::any_of(
            fDictionaries, [&](const auto& dictionary) { return dictionary->Covers(c.script()); });
        if (!covered)
            return true;
    }
    // Spell gives no value when a dictionary cannot judge the word. One "no value" and one false
    // make the word wrong; if none gives a value, it passes.
    bool judged = false;
    for (const auto& dictionary : fDictionaries) {
        const std::optional<bool> known = dictionary->Spell(word);
        if (known == true)
            return true;
        judged = judged || known.has_value();
    }
    return !judged;
}

// Stricter than the check in Judge: this one dictionary must cover all the letters, so a word
// whose scripts are split between two dictionaries gets no suggestions.
bool SpellChecker::CanJudge(const SpellDictionary& dictionary, const QString& word) const
{
    return std::ranges::all_of(
        word, [&](QChar c) { return !c.isLetter() || dictionary.Covers(c.script()); });
}

QStringList SpellChecker::Suggestions(const QString& word, int count)
{
    QStringList suggestions;
    for (const auto& dictionary : fDictionaries) {
        if (!CanJudge(*dictionary, word))
            continue;
        for (const QString& suggestion : dictionary->Suggest(word)) {
            // Duplicates do not count towards the limit. Earlier dictionaries come first and may
            // use all of it.
            if (suggestions.size() == count)
                return suggestions;
            if (!suggestions.contains(suggestion))
                suggestions.append(suggestion);
        }
    }
    return suggestions;
}

bool SpellChecker::AddPersonalWord(const QString& word)
{
    fPersonal.insert(word);
    // Overwrites a cached false; without this the word would stay marked as wrong. It comes before
    // the file is touched, so a failed write does not undo it.
    fKnown.insert(word, true);
    QFile file(fPersonalFile);
    if (!QDir().mkpath(QFileInfo(file).absolutePath())
        || !file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = word.toUtf8() + '\n';
    return file.write(line) == line.size();
}
