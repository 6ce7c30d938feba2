// The characters file the settings box names, read for the checks, with what went wrong in Russian.
#pragma once

#include <QString>

#include <memory>

class CharacterSet;

struct LoadedFontCharacters {
    // Null for an empty path, or one that could not be read.
    std::shared_ptr<const CharacterSet> set;
    // Empty when it was read, or there is no path.
    QString problem;
};

LoadedFontCharacters ReadFontCharacters(const QString& path);
