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
#pragma once

#include "model/session/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

    size_t DistinctRecords() const;
    // The latest time among the entries, ms since the epoch; 0 without entries.
    int64_t LastChange() const;
};

std::vector<uint8_t> EncodeJournalHeader(const FileIdentity& file);
std::vector<uint8_t> EncodeJournalEntry(const JournalEntry& entry);
// EncodeJournalEntry(entry).size(), without encoding it.
size_t EncodedJournalEntrySize(const JournalEntry& entry);
JournalContents ParseJournal(std::span<const uint8_t> bytes);
// Throws FileError.
JournalContents ReadJournal(const std::string& path);
