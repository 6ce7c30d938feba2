#include "LoadMessages.h"

using namespace Qt::Literals::StringLiterals;

QString UnreadableFileText()
{
    return u"Невозможно прочитать файл, проверьте правильность указания имени."_s;
}

QString PackedFileText()
{
    return u"Указаный файл запакован! Распакуйте его сначала."_s;
}

QString DamagedFileText(int64_t truncatedAt)
{
    return u"Файл поврежден: данные обрываются на байте %1. Загружено то, что удалось прочитать."_s
        .arg(truncatedAt);
}

QString LoadedText()
{
    return u"Загрузка завершена"_s;
}

QString TrailingBytesText(int64_t trailingBytes)
{
    return u"За деревом записей в файле еще %1 байт; при сохранении они не будут записаны"_s
        .arg(trailingBytes);
}

QString UnreadableReferenceText(const QString& path)
{
    return u"Невозможно прочитать файл эталона «%1»: его нет или это не обычный файл."_s.arg(path);
}

QString UnreadableNamedFileText(const QString& path)
{
    return u"Невозможно прочитать файл «%1»: его нет или это не обычный файл."_s.arg(path);
}
