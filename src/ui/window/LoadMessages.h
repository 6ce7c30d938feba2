// What a load tells the user, the same for the edited file and for the reference; only the
// caption of the box differs.
#pragma once

#include "model/session/EditSession.h"

#include <QString>

#include <cstdint>

// Why a load left the open file as it was, in the words of the load's box.
QString RefusalText(EditSession::Refusal refusal);
// The questions and answers about a journal of unsaved changes that an earlier editor left.
QString RecoveryQuestion(const RecoveryOffer& offer);
QString StaleJournalText(const KeptJournal& kept);
QString DamagedJournalText(const KeptJournal& kept);
// Larger than any journal the editor writes, so not read.
QString TooLargeJournalText(const KeptJournal& kept);
QString UnreadableJournalText(const FileError& error, const KeptJournal& kept);
// None of the records it names is in the file.
QString MissingRecordsText(const RecoveryOffer& offer, const KeptJournal& kept);
QString RecoveredText(const Recovered& recovered);
// Where the journal is: "Журнал сохранен: ...", or where it stayed, and why.
QString KeptText(const KeptJournal& kept);
// Where the journal set aside is, whole, and how to apply it later.
QString KeptJournalHint(const KeptJournal& kept);
// Why the changes are not safe from a crash.
QString UnprotectedText(const JournalProblem& problem);
QString UnreadableFileText();
// The loads that are ours, the reference's and the command line's, name the file.
QString UnreadableReferenceText(const QString& path);
QString UnreadableNamedFileText(const QString& path);
QString PackedFileText();
QString DamagedFileText(int64_t truncatedAt);
QString LoadedText();
// Said after a load: the bytes after the tree are not part of it, so a save leaves them out.
QString TrailingBytesText(int64_t trailingBytes);
