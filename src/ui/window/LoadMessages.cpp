/*
 * Builds the sentences about loading a file and about the recovery journal found beside it. The
 * functions only read the structures they are given and return text; showing it is left to the
 * caller. The journal texts that end with the journal's fate share KeptText() for that part,
 * system failures are worded by ErrorText(), and counts with a noun go through CountText().
 */
#include "ui/window/LoadMessages.h"

#include "ui/views/UiText.h"
#include "ui/window/CountText.h"
#include "ui/window/ErrorText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

QString RefusalText(EditSession::Refusal refusal)
{
    switch (refusal) {
    case EditSession::Refusal::Packed: return PackedFileText();
    case EditSession::Refusal::InUseElsewhere:
        return QCoreApplication::translate("LoadMessages", "Файл уже открыт в другом окне Lexorium");
    // Shares the general text below, which also serves any value the switch does not name.
    case EditSession::Refusal::NotRegularFile: break;
    }
    return UnreadableFileText();
}

// Builds the question in parts: the totals, the records that cannot be restored if there are any,
// the first record paths one to a line, and a count of those not listed. With 25 records and 20
// paths the last line says that 5 more follow.
QString RecoveryQuestion(const RecoveryOffer& offer)
{
    const QDateTime last = QDateTime::fromMSecsSinceEpoch(offer.lastChange);
    // Each chained arg() fills the lowest marker left, so the count must come before the time.
    // That is sound here because neither value can contain a marker.
    QString question = QCoreApplication::translate(
                           "LoadMessages",
                           "Найдены несохраненные изменения этого файла (записей: %1, последнее изменение: %2). "
                           "Восстановить их?")
                           .arg(offer.records)
                           .arg(last.toString(u"dd.MM.yyyy HH:mm:ss"_s));
    if (offer.missing > 0) {
        question += QCoreApplication::translate(
                        "LoadMessages",
                        " Записей из журнала, которых в файле нет: %1; их не восстановить, журнал будет сохранен.")
                        .arg(offer.missing);
    }
    // The noun follows a preposition, so only the singular differs: "1 записи", but "3 записях"
    // and "5 записях". That is why the few and the many forms are the same word.
    question += QCoreApplication::translate("LoadMessages", "\n\nИзменения в ")
        + CountText(offer.records, QT_TRANSLATE_N_NOOP("Count", "%n записях"), "записи", "записях") + u':';
    for (const std::u16string& path : offer.firstRecords)
        question += u'\n' + ToQString(path);
    // The test also guards the subtraction, whose result CountText() takes as an unsigned count;
    // with equal numbers there is no line at all.
    if (offer.records > offer.firstRecords.size()) {
        question += QCoreApplication::translate("LoadMessages", "\nи ещё ")
            + CountText(offer.records - offer.firstRecords.size(), QT_TRANSLATE_N_NOOP("Count", "%n записей"), "запись",
                        "записи");
    }
    return question;
}

// Serves alone or as the last sentence of a longer text, so callers put a space before it.
QString KeptText(const KeptJournal& kept)
{
    // When an error is set the renaming failed, and path names the place where the journal still
    // lies.
    if (kept.error) {
        return QCoreApplication::translate("LoadMessages",
                                           "Журнал не удалось переименовать, он оставлен на месте: %1. %2")
            .arg(QDir::toNativeSeparators(kept.path), ErrorText(*kept.error));
    }
    return QCoreApplication::translate("LoadMessages", "Журнал сохранен: %1").arg(QDir::toNativeSeparators(kept.path));
}

QString StaleJournalText(const KeptJournal& kept)
{
    return QCoreApplication::translate(
               "LoadMessages",
               "Найдены несохраненные изменения этого файла, но файл с тех пор изменился, и они не "
               "применены. ")
        + KeptText(kept);
}

QString KeptJournalHint(const KeptJournal& kept)
{
    return QCoreApplication::translate(
               "LoadMessages", "Журнал: %1\nПрименить его позже: lexorium-cli recover ФАЙЛ ЖУРНАЛ -o НОВЫЙ_ФАЙЛ")
        .arg(QDir::toNativeSeparators(kept.path));
}

QString TooLargeJournalText(const KeptJournal& kept)
{
    // Shifting by 30 bits turns bytes into whole GiB: 2147483648 bytes give 2. A fraction would be
    // dropped.
    return QCoreApplication::translate(
               "LoadMessages",
               "Найден журнал несохраненных изменений этого файла, но он больше %1 ГиБ: такого журнала "
               "редактор не пишет, и применить его нельзя. ")
               .arg(kMaxJournalBytes >> 30)
        + KeptText(kept);
}

QString DamagedJournalText(const KeptJournal& kept)
{
    return QCoreApplication::translate(
               "LoadMessages",
               "Найден журнал несохраненных изменений этого файла, но он поврежден, и восстановить из "
               "него нечего. ")
        + KeptText(kept);
}

QString UnreadableJournalText(const FileError& error, const KeptJournal& kept)
{
    // Two different failures can appear here: error says why the journal could not be read, while
    // KeptText() may add why it could not be renamed.
    return QCoreApplication::translate(
               "LoadMessages", "Найден журнал несохраненных изменений этого файла, но его не удалось прочитать. ")
        + ErrorText(error) + u' ' + KeptText(kept);
}

QString MissingRecordsText(const RecoveryOffer& offer, const KeptJournal& kept)
{
    return QCoreApplication::translate(
               "LoadMessages",
               "Найдены несохраненные изменения этого файла, но ни одной из их записей (%1) в файле "
               "нет, и они не применены. ")
               .arg(offer.missing)
        + KeptText(kept);
}

// Starts with the number of restored records and appends a clause for each thing that did not go
// smoothly, so a full recovery without a kept copy gives just the first clause.
QString RecoveredText(const Recovered& recovered)
{
    QString text = QCoreApplication::translate("LoadMessages", "Восстановлено записей: %1").arg(recovered.records);
    if (recovered.missing > 0)
        text
            += QCoreApplication::translate("LoadMessages", "; записей, которых в файле нет: %1").arg(recovered.missing);
    if (recovered.skippedBytes > 0)
        text += QCoreApplication::translate("LoadMessages", "; конец журнала поврежден (%1 байт)")
                    .arg(recovered.skippedBytes);
    // This test and the next exclude each other, and neither holds when kept is empty. The failure
    // clause has to stay last: it closes the sentence with a full stop and goes on with the text
    // of the error.
    if (recovered.kept && !recovered.kept->error)
        text += QCoreApplication::translate("LoadMessages", "; копия журнала сохранена: %1")
                    .arg(QDir::toNativeSeparators(recovered.kept->path));
    if (recovered.kept && recovered.kept->error)
        text += QCoreApplication::translate("LoadMessages",
                                            "; копию журнала сохранить не удалось, он оставлен на месте. ")
            + ErrorText(*recovered.kept->error);
    return text;
}

// Every kind starts with the same warning and adds its cause. The error is worded for all kinds
// but InUseElsewhere, where the cause is complete without it.
QString UnprotectedText(const JournalProblem& problem)
{
    const QString prefix = QCoreApplication::translate("LoadMessages", "Несохраненные изменения не защищены от сбоя: ");
    switch (problem.kind) {
    case JournalProblem::Kind::Folder:
        return prefix + QCoreApplication::translate("LoadMessages", "папка журналов восстановления недоступна. ")
            + ErrorText(problem.error);
    case JournalProblem::Kind::Lock:
        // The path appears twice: within the error's text, and again in the advice, which names
        // the file to delete if no other window has the document open.
        return prefix + QCoreApplication::translate("LoadMessages", "блокировку файла нельзя взять. ")
            + ErrorText(problem.error)
            + QCoreApplication::translate("LoadMessages",
                                          " Если этот файл не открыт в другом окне Lexorium, удалите «%1».")
                  .arg(QFile::decodeName(problem.error.path().c_str()));
    case JournalProblem::Kind::InUseElsewhere:
        return prefix + QCoreApplication::translate("LoadMessages", "файл открыт в другом окне Lexorium.");
    // A failed write takes the return after the switch.
    case JournalProblem::Kind::Write: break;
    }
    return prefix + QCoreApplication::translate("LoadMessages", "журнал восстановления не записывается. ")
        + ErrorText(problem.error);
}

QString UnreadableFileText()
{
    return QCoreApplication::translate("LoadMessages",
                                       "Невозможно прочитать файл, проверьте правильность указания имени.");
}

QString PackedFileText()
{
    return QCoreApplication::translate("LoadMessages", "Указаный файл запакован! Распакуйте его сначала.");
}

// truncatedAt is the byte position where the data breaks off; the text also tells the user that
// the part before it was loaded.
QString DamagedFileText(int64_t truncatedAt)
{
    return QCoreApplication::translate(
               "LoadMessages", "Файл поврежден: данные обрываются на байте %1. Загружено то, что удалось прочитать.")
        .arg(truncatedAt);
}

QString LoadedText()
{
    return QCoreApplication::translate("LoadMessages", "Загрузка завершена");
}

QString TrailingBytesText(int64_t trailingBytes)
{
    return QCoreApplication::translate("LoadMessages",
                                       "За деревом записей в файле еще %1 байт; при сохранении они не будут записаны")
        .arg(trailingBytes);
}

QString UnreadableReferenceText(const QString& path)
{
    return QCoreApplication::translate("LoadMessages",
                                       "Невозможно прочитать файл эталона «%1»: его нет или это не обычный файл.")
        .arg(path);
}

QString UnreadableNamedFileText(const QString& path)
{
    return QCoreApplication::translate("LoadMessages",
                                       "Невозможно прочитать файл «%1»: его нет или это не обычный файл.")
        .arg(path);
}
