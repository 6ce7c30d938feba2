// What a load tells the user, the same for the edited file and for the reference; only the
// caption of the box differs.
#pragma once

#include "model/session/EditSession.h"

#include <QString>

#include <cstdint>

// Why a load left the open file as it was, in the words of the load's box.
QString RefusalText(EditSession::Refusal refusal);
// The questions about a journal of unsaved changes that an earlier editor left.
QString RecoveryQuestion(const EarlierJournal& earlier);
QString StaleJournalText(const QString& keptAt);
QString UnreadableFileText();
// The loads that are ours, the reference's and the command line's, name the file.
QString UnreadableReferenceText(const QString& path);
QString UnreadableNamedFileText(const QString& path);
QString PackedFileText();
QString DamagedFileText(int64_t truncatedAt);
QString LoadedText();
// Said after a load: the bytes after the tree are not part of it, so a save leaves them out.
QString TrailingBytesText(int64_t trailingBytes);
