#include "ErrorText.h"

#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <new>

using namespace Qt::Literals::StringLiterals;

namespace {

QString FileErrorText(const FileError& error)
{
    QString pattern;
    switch (error.operation()) {
    case FileError::Operation::Open: pattern = u"Невозможно открыть файл \"%1\". %2"_s; break;
    case FileError::Operation::Create: pattern = u"Невозможно создать файл \"%1\". %2"_s; break;
    case FileError::Operation::Read: pattern = u"Ошибка чтения файла \"%1\". %2"_s; break;
    case FileError::Operation::Write: pattern = u"Ошибка записи в файл \"%1\". %2"_s; break;
    case FileError::Operation::Replace: pattern = u"Невозможно заменить файл \"%1\". %2"_s; break;
    }
    const QString path = QFileInfo(QFile::decodeName(error.path().c_str())).absoluteFilePath();
    return pattern.arg(QDir::toNativeSeparators(path),
                       QString::fromLocal8Bit(std::strerror(error.errorCode())));
}

} // namespace

QString ErrorText(const std::exception& error)
{
    if (const auto* fileError = dynamic_cast<const FileError*>(&error))
        return FileErrorText(*fileError);
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return u"Недостаточно памяти"_s;
    return QString::fromUtf8(error.what());
}
