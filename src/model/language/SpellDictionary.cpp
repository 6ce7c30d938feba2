/*
 * Wraps a Hunspell instance so that callers deal in QString while Hunspell works on bytes in the
 * dictionary's encoding. Load opens the pair of files, settles the encoding and collects the
 * scripts that Covers answers from. Spell, Suggest and Stems first pass the word through Encode
 * and return an empty result when it fails. They share one encoder and one decoder that keep
 * state, so calls on an instance must not overlap.
 */
#include "model/language/SpellDictionary.h"

#include <hunspell.hxx>

#include <QFile>

#include <cctype>

namespace {

// Some dictionaries name their code page as Hunspell knows it, not as ICU does.
QByteArray ConverterName(const std::string& dictionaryEncoding)
{
    QByteArray name = QByteArray::fromStdString(dictionaryEncoding).trimmed();
    // The prefix is 12 characters long, so "microsoft-cp1251" becomes "windows-1251".
    if (name.startsWith("microsoft-cp"))
        name = "windows-" + name.mid(12);
    return name;
}

// The affix file's TRY line lists the letters of its language, most frequent first: their
// scripts tell which words the dictionary can judge at all.
QSet<QChar::Script> ScriptsOfTryLine(const QString& affixFile, QStringDecoder& decoder)
{
    QFile file(affixFile);
    QSet<QChar::Script> scripts;
    if (!file.open(QIODevice::ReadOnly))
        return scripts;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // The size test keeps line[3] in bounds, and the space after TRY rules out a longer
        // keyword that begins the same. The cast matters because isspace is undefined for negative
        // values, which bytes above 127 can be.
        if (!line.startsWith("TRY") || line.size() < 4 || !std::isspace(uchar(line[3])))
            continue;
        const QString letters = decoder.decode(line.mid(4));
        for (QChar c : letters) {
            if (c.isLetter())
                scripts.insert(c.script());
        }
        break;
    }
    return scripts;
}

} // namespace

std::unique_ptr<SpellDictionary> SpellDictionary::Load(const QString& affixFile,
                                                       const QString& wordsFile)
{
    // A constructor returns nothing that could report a missing file, so both are looked for
    // first.
    if (!QFile::exists(affixFile) || !QFile::exists(wordsFile))
        return nullptr;
    // The temporary byte arrays live until the end of the full expression, so both pointers stay
    // valid throughout the constructor.
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                               QFile::encodeName(wordsFile).constData());
    const QByteArray encoding = ConverterName(hunspell->get_dict_encoding());
    // Tested before the object is built, as its constructor makes both converters from this name
    // without checking them.
    if (!QStringEncoder(encoding.constData()).isValid())
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SpellDictionary> dictionary(new SpellDictionary(std::move(hunspell), encoding));
    dictionary->fScripts = ScriptsOfTryLine(affixFile, dictionary->fDecoder);
    return dictionary;
}

SpellDictionary::SpellDictionary(std::unique_ptr<Hunspell> hunspell, const QByteArray& encoding)
    : fHunspell(std::move(hunspell))
    , fEncoder(encoding.constData())
    , fDecoder(encoding.constData())
{
}

// Defined here because the header only declares Hunspell, and unique_ptr needs the complete type
// to delete it.
SpellDictionary::~SpellDictionary() = default;

bool SpellDictionary::Covers(QChar::Script script) const
{
    return fScripts.isEmpty() || fScripts.contains(script);
}

std::optional<bool> SpellDictionary::Spell(const QString& word)
{
    const std::optional<std::string> encoded = Encode(word);
    if (!encoded)
        return std::nullopt;
    return fHunspell->spell(*encoded);
}

QStringList SpellDictionary::Suggest(const QString& word)
{
    QStringList suggestions;
    const std::optional<std::string> encoded = Encode(word);
    if (!encoded)
        return suggestions;
    for (const std::string& suggestion : fHunspell->suggest(*encoded))
        suggestions.append(fDecoder.decode(QByteArrayView(suggestion)));
    return suggestions;
}

QStringList SpellDictionary::Stems(const QString& word)
{
    QStringList stems;
    const std::optional<std::string> encoded = Encode(word);
    if (!encoded)
        return stems;
    for (const std::string& stem : fHunspell->stem(*encoded))
        stems.append(fDecoder.decode(QByteArrayView(stem)));
    return stems;
}

std::optional<std::string> SpellDictionary::Encode(const QString& word)
{
    // Clears the error left by an earlier word; otherwise hasError() would go on refusing words
    // that can be encoded.
    fEncoder.resetState();
    const QByteArray bytes = fEncoder.encode(word);
    if (fEncoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}
