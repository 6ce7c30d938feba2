// Judges the words of the pane: the dictionaries, the user's personal list, and a cache, since
// the same words come back with every key typed.
#pragma once

#include "ui/spelling/SpellDictionaries.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class SpellChecker {
public:
    // The personal list is read from personalFile now and written there as words are added.
    SpellChecker(SpellDictionaries dictionaries, QString personalFile);

    // The list in the user's application data folder.
    static QString PersonalWordsFile();

    bool HasDictionaries() const { return !fDictionaries.empty(); }
    // A word is wrong only when some dictionary can judge it and none knows it: a word in a
    // script no dictionary is for, or in letters no dictionary's encoding holds, passes.
    bool IsCorrect(const QString& word);
    // What the dictionaries that can judge the word offer, theirs in turn, at most count in all.
    QStringList Suggestions(const QString& word, int count);
    // False when the list could not be written; the word is accepted in this run either way.
    bool AddPersonalWord(const QString& word);

private:
    bool Judge(const QString& word);
    bool CanJudge(const SpellDictionary& dictionary, const QString& word) const;

    SpellDictionaries fDictionaries;
    QString fPersonalFile;
    QSet<QString> fPersonal;
    QHash<QString, bool> fKnown;
};
