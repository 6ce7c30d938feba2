// The bytes of a recovery journal, and reading them back. Numbers are little-endian.
//
//   header  magic "LXJOURNL", version (u32, now 1), then the file as loaded: its size (i64), its
//           modification time (i64, ns since the epoch), XXH3-64 of its bytes (u64), the length
//           of its canonical path (u32) and the path's bytes; last XXH3-64 of every header byte
//           before it (u64).
//   entry   payload length (u32), XXH3-64 of the payload seeded with that length (u64), then the
//           payload: the time of the change (i64, ms since the epoch), the record path's length
//           in UTF-16 code units (u32) and its units, the text's length (u32) and its units
//           (UTF-16LE, lone surrogates and all).
//
// Entries follow the header in the order written; a record's last entry holds its text. A crash
// while appending leaves a tail that is no whole entry with a sound checksum: reading stops
// before it, and the entries before it stand.
//
// The journal a crashed editor left is read like any other file from outside: in the pieces its
// stream buffers, with every length checked against the bytes there are, and an entry's texts
// allocated only once its checksum vouches for them. Needs no Qt.
#pragma once

#include "model/format/DatFormat.h"
#include "model/session/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TStream;

// The largest journal read, 8 GiB. The writer keeps a journal within twice the entries it holds
// alive, plus 1 MiB: the changed records' last texts and their paths; and the texts of a file
// that can still be saved take less than kMaxFileBytes. Four times that leaves the paths room. A
// larger journal is taken for damage and not read.
inline constexpr int64_t kMaxJournalBytes = 4 * (kMaxFileBytes + 1);

struct JournalEntry {
    // As lexorium-cli prints it (FormatPathStep's steps joined by "/").
    std::u16string recordPath;
    std::u16string text;
    int64_t msecsSinceEpoch = 0;

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

struct JournalContents {
    // The file the header names; nothing when the header is unreadable (not a journal, a later
    // version, damaged), and then no entries either.
    std::optional<FileIdentity> file;
    // The whole entries, in the order written.
    std::vector<JournalEntry> entries;
    // Bytes after the last whole entry that reading skipped: a torn or damaged tail.
    int64_t skippedBytes = 0;
    // Larger than kMaxJournalBytes, so not read at all: no file, no entries, every byte skipped.
    bool tooLarge = false;

    size_t DistinctRecords() const;
    // The latest time among the entries, ms since the epoch; 0 without entries.
    int64_t LastChange() const;
};

std::vector<uint8_t> EncodeJournalHeader(const FileIdentity& file);
std::vector<uint8_t> EncodeJournalEntry(const JournalEntry& entry);
// EncodeJournalEntry(entry).size(), without encoding it.
size_t EncodedJournalEntrySize(const JournalEntry& entry);
// The journal in the size bytes from the stream's position on. Throws what the stream's reads throw.
JournalContents ReadJournal(TStream& stream, int64_t size);
// Throws FileError.
JournalContents ReadJournal(const std::string& path);
