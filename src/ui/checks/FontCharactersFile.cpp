/*
 * Reads a characters file into a shared, unchangeable set, or turns the reason it could not into a
 * message for the user.
 */
#include "ui/checks/FontCharactersFile.h"

#include "model/checks/CharacterSet.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

LoadedFontCharacters ReadFontCharacters(const QString& path)
{
    // No path means no file was chosen, which is not an error, so both fields stay empty.
    if (path.isEmpty())
        return {};
    CharacterSet::Read read = CharacterSet::FromFile(path);
    if (read.set)
        return {std::make_shared<const CharacterSet>(std::move(*read.set)), {}};
    const QString shown = QDir::toNativeSeparators(path);
    switch (read.error) {
    case CharacterSet::Error::Unreadable:
        // Path and reason go in by one call of arg: with two calls, a "%2" within the path would
        // be taken for the place of the reason.
        return {nullptr,
                QCoreApplication::translate("FontCharactersFile", "Не удалось прочитать файл символов %1: %2")
                    .arg(shown, read.reason)};
    case CharacterSet::Error::NotUtf8:
        return {nullptr,
                QCoreApplication::translate("FontCharactersFile", "Файл символов %1 — не текст UTF-8").arg(shown)};
    case CharacterSet::Error::NoCharacters:
        return {nullptr,
                QCoreApplication::translate("FontCharactersFile", "В файле символов %1 нет ни одного символа")
                    .arg(shown)};
    }
    return {};
}
