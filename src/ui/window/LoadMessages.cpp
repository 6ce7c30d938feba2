#include "ui/window/LoadMessages.h"

#include "ui/views/UiText.h"
#include "ui/window/ErrorText.h"
#include "ui/window/RussianCount.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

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

QString RecoveryQuestion(const RecoveryOffer& offer)
{
    const QDateTime last = QDateTime::fromMSecsSinceEpoch(offer.lastChange);
    QString question = u"Найдены несохраненные изменения этого файла (записей: %1, последнее изменение: %2). "
                       u"Восстановить их?"_s
                           .arg(offer.records)
                           .arg(last.toString(u"dd.MM.yyyy HH:mm:ss"_s));
    if (offer.missing > 0) {
        question += u" Записей из журнала, которых в файле нет: %1; их не восстановить, журнал будет сохранен."_s
                        .arg(offer.missing);
    }
    question += u"\n\nИзменения в "_s + RussianCount(offer.records, u"записи"_s, u"записях"_s, u"записях"_s) + u':';
    for (const std::u16string& path : offer.firstRecords)
        question += u'\n' + ToQString(path);
    if (offer.records > offer.firstRecords.size()) {
        question += u"\nи ещё "_s
            + RussianCount(offer.records - offer.firstRecords.size(), u"запись"_s, u"записи"_s, u"записей"_s);
    }
    return question;
}

QString KeptText(const KeptJournal& kept)
{
    if (kept.error) {
        return u"Журнал не удалось переименовать, он оставлен на месте: %1. %2"_s.arg(
            QDir::toNativeSeparators(kept.path), ErrorText(*kept.error));
    }
    return u"Журнал сохранен: %1"_s.arg(QDir::toNativeSeparators(kept.path));
}

QString StaleJournalText(const KeptJournal& kept)
{
    return u"Найдены несохраненные изменения этого файла, но файл с тех пор изменился, и они не "
           u"применены. "_s
        + KeptText(kept);
}

QString KeptJournalHint(const KeptJournal& kept)
{
    return u"Журнал: %1\nПрименить его позже: lexorium-cli recover ФАЙЛ ЖУРНАЛ -o НОВЫЙ_ФАЙЛ"_s.arg(
        QDir::toNativeSeparators(kept.path));
}

QString TooLargeJournalText(const KeptJournal& kept)
{
    return u"Найден журнал несохраненных изменений этого файла, но он больше %1 ГиБ: такого журнала "
           u"редактор не пишет, и применить его нельзя. "_s.arg(kMaxJournalBytes >> 30)
        + KeptText(kept);
}

QString DamagedJournalText(const KeptJournal& kept)
{
    return u"Найден журнал несохраненных изменений этого файла, но он поврежден, и восстановить из "
           u"него нечего. "_s
        + KeptText(kept);
}

QString UnreadableJournalText(const FileError& error, const KeptJournal& kept)
{
    return u"Найден журнал несохраненных изменений этого файла, но его не удалось прочитать. "_s
        + ErrorText(error) + u' ' + KeptText(kept);
}

QString MissingRecordsText(const RecoveryOffer& offer, const KeptJournal& kept)
{
    return u"Найдены несохраненные изменения этого файла, но ни одной из их записей (%1) в файле "
           u"нет, и они не применены. "_s.arg(offer.missing)
        + KeptText(kept);
}

QString RecoveredText(const Recovered& recovered)
{
    QString text = u"Восстановлено записей: %1"_s.arg(recovered.records);
    if (recovered.missing > 0)
        text += u"; записей, которых в файле нет: %1"_s.arg(recovered.missing);
    if (recovered.skippedBytes > 0)
        text += u"; конец журнала поврежден (%1 байт)"_s.arg(recovered.skippedBytes);
    if (recovered.kept && !recovered.kept->error)
        text += u"; копия журнала сохранена: %1"_s.arg(QDir::toNativeSeparators(recovered.kept->path));
    if (recovered.kept && recovered.kept->error)
        text += u"; копию журнала сохранить не удалось, он оставлен на месте. "_s + ErrorText(*recovered.kept->error);
    return text;
}

QString UnprotectedText(const JournalProblem& problem)
{
    const QString prefix = u"Несохраненные изменения не защищены от сбоя: "_s;
    switch (problem.kind) {
    case JournalProblem::Kind::Folder:
        return prefix + u"папка журналов восстановления недоступна. "_s + ErrorText(problem.error);
    case JournalProblem::Kind::Lock:
        return prefix + u"блокировку файла нельзя взять. "_s + ErrorText(problem.error)
            + u" Если этот файл не открыт в другом окне Lexorium, удалите «%1»."_s.arg(
                QFile::decodeName(problem.error.path().c_str()));
    case JournalProblem::Kind::InUseElsewhere:
        return prefix + u"файл открыт в другом окне Lexorium."_s;
    case JournalProblem::Kind::Write: break;
    }
    return prefix + u"журнал восстановления не записывается. "_s + ErrorText(problem.error);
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
