/*
 * Cuts and encodes path strings without touching the disk.
 */
#include "ui/window/PathText.h"

#include <QFile>

#include <algorithm>

QString FileSystemPath(const QString& typed)
{
    // Only spaces at the end go: " a b  " becomes " a b".
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1) == u' ')
        --end;
    return typed.left(end);
}

QString FileNamePart(const QString& path)
{
#ifdef Q_OS_WIN
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u':'));
#else
    const qsizetype separator = path.lastIndexOf(u'/');
#endif
    // Without a separator the index is -1, so the whole path is returned.
    return path.mid(separator + 1);
}

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
