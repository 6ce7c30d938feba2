// The journal file of one open file, and the last entry of every record journaled since the last
// save, kept in memory as well: a rewrite (the first write, a compaction, the write after a
// failure) writes them anew, so a failed write loses nothing while the editor runs. The memory is
// that of the records' last texts. Not thread-safe: RecoveryJournal calls it under its lock.
#pragma once

#include "model/format/TFileStream.h"
#include "model/session/FileIdentity.h"
#include "model/session/JournalFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class JournalFile {
public:
    JournalFile(std::string path, FileIdentity file);

    // Takes the entries in, in memory only.
    void Add(std::vector<JournalEntry> entries);
    // Whether everything taken in is on disk.
    bool Durable() const { return !fDirty; }
    // Makes everything taken in durable: appended and synced; or, with no sound file open or once
    // the file has grown well past what it holds alive, every record's last entry written beside
    // it, synced and renamed over it. Throws FileError; what was taken in stays for the next try.
    void Write();
    // Forgets every entry; later ones name the file as stamp says. Forget leaves the file on
    // disk, Remove removes it (throws FileError).
    void Forget(const FileStamp& stamp);
    void Remove(const FileStamp& stamp);

    const std::string& Path() const { return fPath; }

private:
    struct Live {
        JournalEntry entry;
        // Rewrites keep the order the entries came in.
        uint64_t sequence = 0;
        size_t bytes = 0;
    };

    void Rewrite();
    void AppendUnwritten();

    std::string fPath;
    FileIdentity fFile;
    std::unordered_map<std::u16string, Live> fLive;
    uint64_t fSequence = 0;
    // What a rewrite would write: the header and every record's last entry.
    size_t fLiveBytes;
    int64_t fFileBytes = 0;
    // Open while the file on disk is sound and holds everything but fUnwritten.
    std::optional<TFileStream> fAppend;
    std::vector<std::vector<uint8_t>> fUnwritten;
    size_t fUnwrittenBytes = 0;
    bool fDirty = false;
};
