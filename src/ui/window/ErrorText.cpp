/*
 * Turns a caught exception into text in the window's language. ErrorText() asks for the dynamic
 * type in a chain of casts, gives file errors and unstorable texts to a builder of their own and
 * words the rest itself. Both builders show the path through ShownPath(), and the one for file
 * errors ends with the reason that SystemReason() finds for the errno value.
 */
#include "ui/window/ErrorText.h"

#include "model/format/Errors.h"

#include <QCoreApplication>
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
    case ENOENT:
        return QCoreApplication::translate("ErrorText", "Нет такого файла или папки.");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("ErrorText", "Нет прав доступа.");
    case ENOSPC:
        return QCoreApplication::translate("ErrorText", "На диске нет места.");
    case EROFS:
        return QCoreApplication::translate("ErrorText", "Файловая система доступна только для чтения.");
    case EISDIR:
        return QCoreApplication::translate("ErrorText", "Это папка, а не файл.");
    case EIO:
        return QCoreApplication::translate("ErrorText", "Ошибка ввода-вывода.");
    default:
        // strerror() answers in the encoding of the C locale, so its bytes are decoded as local
        // 8-bit text, not as UTF-8.
        return QCoreApplication::translate("ErrorText", "Системная ошибка: %1.")
            .arg(QString::fromLocal8Bit(std::strerror(errorCode)));
    }
}

QString ShownPath(const std::string& path)
{
    // A relative path is completed with the current folder, so the user sees which file is meant:
    // "rus.dat" opened in /home/data shows as /home/data/rus.dat.
    return QDir::toNativeSeparators(QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath());
}

QString FileErrorText(const FileError& error)
{
    QString pattern;
    switch (error.operation()) {
    case FileError::Operation::Open:
        pattern = QCoreApplication::translate("ErrorText", "Невозможно открыть файл \"%1\". %2");
        break;
    case FileError::Operation::Create:
        pattern = QCoreApplication::translate("ErrorText", "Невозможно создать файл \"%1\". %2");
        break;
    case FileError::Operation::Read:
        pattern = QCoreApplication::translate("ErrorText", "Ошибка чтения файла \"%1\". %2");
        break;
    case FileError::Operation::Write:
        pattern = QCoreApplication::translate("ErrorText", "Ошибка записи в файл \"%1\". %2");
        break;
    case FileError::Operation::Replace:
        pattern = QCoreApplication::translate("ErrorText", "Невозможно заменить файл \"%1\". %2");
        break;
    }
    // Both values go into one arg() call, which fills the markers in a single pass. With two
    // chained calls, a file named "a%2.dat" would get the reason put into its name.
    return pattern.arg(ShownPath(error.path()), SystemReason(error.errorCode()));
}

QString UnstorableTextText(const UnstorableText& error)
{
    const QString pattern = error.field() == UnstorableText::Field::Name
        ? QCoreApplication::translate(
            "ErrorText", "Файл \"%1\" не сохранен: в имени записи %2 есть символ U+0000, а файл не может его хранить.")
        : QCoreApplication::translate(
            "ErrorText",
            "Файл \"%1\" не сохранен: в тексте записи %2 есть символ U+0000, а файл не может его хранить.");
    // One call for both values here too, as the path and the record's name may each contain a
    // percent sign and a digit.
    return pattern.arg(ShownPath(error.path()), QString::fromStdU16String(error.record()));
}

} // namespace

QString ErrorText(const std::exception& error)
{
    // A cast of a pointer gives null for another type instead of throwing, so a mismatch just
    // falls through to the next test.
    if (const auto* fileError = dynamic_cast<const FileError*>(&error))
        return FileErrorText(*fileError);
    if (const auto* unstorable = dynamic_cast<const UnstorableText*>(&error))
        return UnstorableTextText(*unstorable);
    // The wording of what() for this type is up to the standard library, so the text is fixed
    // here.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QCoreApplication::translate("ErrorText", "Недостаточно памяти");
    // The platform's own checks keep their words.
    if (dynamic_cast<const RangeError*>(&error) || dynamic_cast<const IntegerOverflow*>(&error))
        return QString::fromUtf8(error.what());
    return QCoreApplication::translate("ErrorText", "Непредвиденная ошибка: %1").arg(QString::fromUtf8(error.what()));
}
