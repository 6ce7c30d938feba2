#include "model/language/PersonalWords.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

QString PersonalWordsFile()
{
    // By the application's name, which lexorium-cli does not set: the window's folder either way.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(u"Lexorium/personal-words.txt"_s);
}

std::optional<std::vector<std::u16string>> ReadPersonalWords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<std::u16string> words;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A list edited by hand on Windows ends its lines in CR LF.
        const QString word = line.trimmed();
        if (!word.isEmpty())
            words.push_back(word.toStdU16String());
    }
    return words;
}
