// A whole input file in memory, for the text formats whose parsers take bytes.
#pragma once

#include <QByteArray>

#include <string>

// Throws FileError for a missing, unreadable or non-regular file.
QByteArray ReadFileBytes(const std::string& path);
