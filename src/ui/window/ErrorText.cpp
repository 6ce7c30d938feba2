#include "ui/window/ErrorText.h"

#include "model/format/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <new>

using namespace Qt::Literals::StringLiterals;

namespace {

// The reasons a user meets most, in the window's language; the rest in the system's words.
QString SystemReason(int errorCode)
{
    switch (errorCode) {
    case ENOENT: return u"Нет такого файла или папки."_s;
    case EACCES:
    case EPERM: return u"Нет прав доступа."_s;
    case ENOSPC: return u"На диске нет места."_s;
    case EROFS: return u"Файловая система доступна только для чтения."_s;
    case EISDIR: return u"Это папка, а не файл."_s;
    case EIO: return u"Ошибка ввода-вывода."_s;
    default:
        return u"Системная ошибка: %1."_s.arg(QString::fromLocal8Bit(std::strerror(errorCode)));
    }
}

QString ShownPath(const std::string& path)
{
    return QDir::toNativeSeparators(QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath());
}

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
    return pattern.arg(ShownPath(error.path()), SystemReason(error.errorCode()));
}

QString UnstorableTextText(const UnstorableText& error)
{
    const QString pattern = error.field() == UnstorableText::Field::Name
        ? u"Файл \"%1\" не сохранен: в имени записи %2 есть символ U+0000, а файл не может его хранить."_s
        : u"Файл \"%1\" не сохранен: в тексте записи %2 есть символ U+0000, а файл не может его хранить."_s;
    return pattern.arg(ShownPath(error.path()), QString::fromStdU16String(error.record()));
}

} // namespace

QString ErrorText(const std::exception& error)
{
    if (const auto* fileError = dynamic_cast<const FileError*>(&error))
        return FileErrorText(*fileError);
    if (const auto* unstorable = dynamic_cast<const UnstorableText*>(&error))
        return UnstorableTextText(*unstorable);
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return u"Недостаточно памяти"_s;
    // The platform's own checks keep their words.
    if (dynamic_cast<const RangeError*>(&error) || dynamic_cast<const IntegerOverflow*>(&error))
        return QString::fromUtf8(error.what());
    return u"Непредвиденная ошибка: %1"_s.arg(QString::fromUtf8(error.what()));
}
