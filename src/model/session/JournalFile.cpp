#include "model/session/JournalFile.h"

#include "model/format/Errors.h"
#include "model/format/TSafeSaveFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A compaction rewrites the live entries once at least as many bytes, and this, were appended
// since the last: the rewrites cost no more than the appends, and small journals are left alone.
constexpr size_t kCompactionSlack = 1024 * 1024;

} // namespace

JournalFile::JournalFile(std::string path, FileIdentity file)
    : fPath(std::move(path))
    , fFile(std::move(file))
    , fLiveBytes(EncodeJournalHeader(fFile).size())
{
}

void JournalFile::Add(std::vector<JournalEntry> entries)
{
    for (JournalEntry& entry : entries) {
        const size_t bytes = EncodedJournalEntrySize(entry);
        // A rewrite comes next without a sound file: encoding for an append would be wasted.
        if (fAppend) {
            fUnwritten.push_back(EncodeJournalEntry(entry));
            fUnwrittenBytes += bytes;
        }
        Live& live = fLive[entry.recordPath];
        fLiveBytes = fLiveBytes - live.bytes + bytes;
        live = {std::move(entry), ++fSequence, bytes};
        fDirty = true;
    }
}

void JournalFile::Write()
{
    if (!fDirty)
        return;
    if (!fAppend || fFileBytes + fUnwrittenBytes > 2 * fLiveBytes + kCompactionSlack)
        Rewrite();
    else
        AppendUnwritten();
    fDirty = false;
}

void JournalFile::AppendUnwritten()
{
    try {
        for (const std::vector<uint8_t>& bytes : fUnwritten)
            fAppend->Write(bytes.data(), bytes.size());
        fAppend->Sync();
    } catch (...) {
        // Part of the entries may be on disk: a torn tail that only a rewrite mends.
        fAppend.reset();
        fUnwritten.clear();
        fUnwrittenBytes = 0;
        throw;
    }
    fFileBytes += static_cast<int64_t>(fUnwrittenBytes);
    fUnwritten.clear();
    fUnwrittenBytes = 0;
}

void JournalFile::Rewrite()
{
    fAppend.reset();
    fUnwritten.clear();
    fUnwrittenBytes = 0;

    std::vector<const Live*> live;
    live.reserve(fLive.size());
    for (const auto& [path, entry] : fLive)
        live.push_back(&entry);
    std::sort(live.begin(), live.end(), [](const Live* a, const Live* b) { return a->sequence < b->sequence; });

    TSafeSaveFile file(fPath);
    const std::vector<uint8_t> header = EncodeJournalHeader(fFile);
    file.Stream().Write(header.data(), header.size());
    for (const Live* entry : live) {
        const std::vector<uint8_t> bytes = EncodeJournalEntry(entry->entry);
        file.Stream().Write(bytes.data(), bytes.size());
    }
    file.Commit();

    const int descriptor = ::open(fPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descriptor < 0)
        throw FileError(FileError::Operation::Open, fPath, errno);
    fAppend.emplace(descriptor, fPath);
    fFileBytes = static_cast<int64_t>(fLiveBytes);
}

void JournalFile::Forget(const FileStamp& stamp)
{
    fAppend.reset();
    fUnwritten.clear();
    fUnwrittenBytes = 0;
    fLive.clear();
    fFile.stamp = stamp;
    fLiveBytes = EncodeJournalHeader(fFile).size();
    fFileBytes = 0;
    fDirty = false;
}

void JournalFile::Remove(const FileStamp& stamp)
{
    Forget(stamp);
    if (::unlink(fPath.c_str()) != 0 && errno != ENOENT)
        throw FileError(FileError::Operation::Write, fPath, errno);
}
