// How a path typed in the window reaches the file system, and which part of it names the file.
#pragma once

#include <QString>

#include <string>

// The path the file system gets: trailing blanks dropped, as the original platform ignored them.
QString FileSystemPath(const QString& typed);
// Everything after the last folder separator, or the whole text when it holds none.
QString FileNamePart(const QString& path);
// The path in the file system's own encoding.
std::string LocalPath(const QString& path);
