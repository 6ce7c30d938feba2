/*
 * Maps a language tag to one Hunspell file name, then tries that .aff and .dic pair in each folder
 * in order until SpellDictionary::Load accepts one.
 */
#include "model/language/Dictionaries.h"

#include "model/language/SpellDictionary.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The file name Debian gives the dictionary of a language's primary tag.
QString DictionaryName(std::string_view language)
{
    // "en_GB" is cut at index 2 to "en"; without a separator find_first_of gives npos and substr
    // keeps the whole tag.
    const std::string_view primary = language.substr(0, language.find_first_of("-_"));
    if (primary.size() != 2)
        return {};
    const auto is = [&](const char* tag) { return QByteArrayView(primary).compare(tag, Qt::CaseInsensitive) == 0; };
    if (is("ru"))
        return u"ru_RU"_s;
    if (is("en"))
        return u"en_US"_s;
    return {};
}

} // namespace

QStringList DictionaryFolders()
{
    const QString path = qEnvironmentVariable("DICPATH");
    if (path.isEmpty())
        return {u"/usr/share/hunspell"_s};
    // Empty parts are dropped; a DICPATH of separators alone gives an empty list, with which
    // LoadDictionary returns null.
    return path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

std::unique_ptr<SpellDictionary> LoadDictionary(std::string_view language, const QStringList& folders)
{
    const QString name = DictionaryName(language);
    if (name.isEmpty())
        return nullptr;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // Null from Load means this folder cannot serve the language, so the search goes on to the
        // next.
        if (auto dictionary = SpellDictionary::Load(dir.filePath(name + u".aff"_s), dir.filePath(name + u".dic"_s)))
            return dictionary;
    }
    return nullptr;
}
