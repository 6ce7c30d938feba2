// One Hunspell dictionary, spoken to in QString: it takes and gives words in its own encoding.
// One instance serves one thread at a time.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringConverter>

#include <memory>
#include <optional>

class Hunspell;

class SpellDictionary {
public:
    // Null when either file is missing or the dictionary's encoding is unknown here.
    static std::unique_ptr<SpellDictionary> Load(const QString& affixFile, const QString& wordsFile);
    ~SpellDictionary();

    // Whether the scripts this dictionary's language is written in include script.
    bool Covers(QChar::Script script) const;
    // Whether the dictionary knows the word; nothing when its encoding cannot hold the word.
    std::optional<bool> Spell(const QString& word);
    QStringList Suggest(const QString& word);
    // The dictionary forms the word may be a form of ("карты": "карта"); empty for a word the
    // dictionary does not know or cannot encode. Not safe to call from two threads at once.
    QStringList Stems(const QString& word);

private:
    SpellDictionary(std::unique_ptr<Hunspell> hunspell, const QByteArray& encoding);
    std::optional<std::string> Encode(const QString& word);

    std::unique_ptr<Hunspell> fHunspell;
    QStringEncoder fEncoder;
    QStringDecoder fDecoder;
    // Empty when the affix file names no letters to try: then every script is the dictionary's.
    QSet<QChar::Script> fScripts;
};
