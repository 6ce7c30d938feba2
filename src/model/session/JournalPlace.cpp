/*
 * Names the journals of a file and finds them again. Writing and searching both start from
 * JournalStem, so a change to the stem or to a suffix leaves the journals already on disk unfound.
 * Nothing here creates a folder or a file.
 */
#include "model/session/JournalPlace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <xxhash.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSuffix = u".journal"_s;
const QString kAside = u".moved-"_s;

} // namespace

QString JournalFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/recovery"_s;
}

QString JournalStem(const QString& folder, const std::string& canonicalPath)
{
    const uint64_t hash = XXH3_64bits(canonicalPath.data(), canonicalPath.size());
    QString name = QFile::decodeName(
        QByteArray::fromStdString(std::filesystem::path(canonicalPath).filename().string()));
    // Short enough for any suffix we add.
    while (name.toUtf8().size() > 100)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    // Padded to 16 digits so that every stem has the hash at one width: 0x1f becomes
    // 000000000000001f.
    return QDir::cleanPath(folder) + u'/' + QString::number(hash, 16).rightJustified(16, u'0') + u'-' + name;
}

QString JournalPath(const QString& stem)
{
    return stem + kSuffix;
}

QString AsideJournalPath(const QString& stem)
{
    const QString moment = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString target = stem + kAside + moment + kSuffix;
    // A second journal set aside within the same second gets "-2" after the moment, the next "-3",
    // until a name is free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + kAside + moment + u'-' + QString::number(n) + kSuffix;
    return target;
}

QStringList JournalsOf(const QString& folder, const std::string& canonicalPath)
{
    const QFileInfo stem(JournalStem(folder, canonicalPath));
    // Matched by prefix, not by a name filter: the file's name may hold a filter's "*" or "[".
    const QString aside = stem.fileName() + kAside;
    QStringList found;
    const QDir place = stem.dir();
    if (QFileInfo(place, stem.fileName() + kSuffix).isFile())
        found << place.filePath(stem.fileName() + kSuffix);
    // The moment's digits have a fixed width, so sorting by name puts different seconds in order
    // of time.
    for (const QString& name : place.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (name.startsWith(aside) && name.endsWith(kSuffix))
            found << place.filePath(name);
    }
    return found;
}
