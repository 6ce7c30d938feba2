#include "ui/spelling/SpellDictionaries.h"

#include "ui/spelling/SpellDictionary.h"

#include <QDir>
#include <QHash>
#include <QPromise>
#include <QThreadPool>

using namespace Qt::Literals::StringLiterals;

namespace {

SpellDictionaries LoadNow(const QStringList& folders)
{
    SpellDictionaries dictionaries;
    for (const QString& language : {u"ru_RU"_s, u"en_US"_s}) {
        for (const QString& folder : folders) {
            const QDir dir(folder);
            std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::Load(
                dir.filePath(language + u".aff"_s), dir.filePath(language + u".dic"_s));
            if (dictionary) {
                dictionaries.push_back(std::move(dictionary));
                break;
            }
        }
    }
    return dictionaries;
}

} // namespace

QStringList DictionaryFolders()
{
    const QString path = qEnvironmentVariable("DICPATH");
    if (path.isEmpty())
        return {u"/usr/share/hunspell"_s};
    return path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

QFuture<SpellDictionaries> LoadDictionaries(const QStringList& folders)
{
    // Only the window's thread asks; the loads live as long as the process.
    static QHash<QString, QFuture<SpellDictionaries>> loads;
    const QString key = folders.join(QDir::listSeparator());
    if (const auto found = loads.constFind(key); found != loads.constEnd())
        return *found;
    auto promise = std::make_shared<QPromise<SpellDictionaries>>();
    QFuture<SpellDictionaries> load = promise->future();
    // Started here: a future not yet started does not wait for its result.
    promise->start();
    loads.insert(key, load);
    QThreadPool::globalInstance()->start([promise, folders] {
        promise->addResult(LoadNow(folders));
        promise->finish();
    });
    return load;
}
