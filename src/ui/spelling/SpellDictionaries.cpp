#include "ui/spelling/SpellDictionaries.h"

#include "model/language/Dictionaries.h"
#include "model/language/SpellDictionary.h"

#include <QDir>
#include <QHash>
#include <QPromise>
#include <QThreadPool>

namespace {

SpellDictionaries LoadNow(const QStringList& folders)
{
    SpellDictionaries dictionaries;
    for (const std::string_view language : {"ru", "en"}) {
        if (std::unique_ptr<SpellDictionary> dictionary = LoadDictionary(language, folders))
            dictionaries.push_back(std::move(dictionary));
    }
    return dictionaries;
}

} // namespace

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
