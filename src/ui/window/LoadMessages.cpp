#include "ui/window/LoadMessages.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

QString RefusalText(EditSession::Refusal refusal)
{
    switch (refusal) {
    case EditSession::Refusal::Packed: return PackedFileText();
    case EditSession::Refusal::InUseElsewhere: return u"Файл уже открыт в другом окне Lexorium"_s;
    case EditSession::Refusal::NotRegularFile: break;
    }
    return UnreadableFileText();
}

QString RecoveryQuestion(const EarlierJournal& earlier)
{
    const QDateTime last = QDateTime::fromMSecsSinceEpoch(earlier.contents.LastChange());
    return u"Найдены несохраненные изменения этого файла (записей: %1, последнее изменение: %2). "
           u"Восстановить их?"_s
        .arg(earlier.contents.DistinctRecords())
        .arg(last.toString(u"dd.MM.yyyy HH:mm:ss"_s));
}

QString StaleJournalText(const QString& keptAt)
{
    return u"Найдены несохраненные изменения этого файла, но файл с тех пор изменился, и они не "
           u"применены. Журнал сохранен: %1"_s.arg(keptAt);
}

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
