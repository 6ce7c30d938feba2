#include "DatFile.h"

#include "DatFormat.h"
#include "Errors.h"
#include "Progress.h"
#include "StorableTree.h"
#include "TItem.h"
#include "TSafeSaveFile.h"

#include <algorithm>
#include <sys/stat.h>

bool DatFile::IsRegularFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

DatFile::DatFile(const std::string& path)
    : fStream(TFileStream::OpenForReading(path))
{
}

bool DatFile::IsPacked()
{
    // Peeked, not read: a short file must not count as damaged for this look.
    const std::span<const uint8_t> head = fStream.Peek();
    return head.size() >= kPackedSignature.size()
        && std::equal(kPackedSignature.begin(), kPackedSignature.end(), head.begin());
}

int32_t DatFile::Size() const
{
    const int64_t size = fStream.Size();
    if (size > kMaxFileBytes)
        throw FileTooLarge(fStream.Path());
    return static_cast<int32_t>(size);
}

DatReadResult DatFile::ReadInto(TItem& root)
{
    fStream.Seek(0);
    root.LoadBlock(fStream);
    return {fStream.Position(), fStream.TruncatedAt()};
}

void SaveDatFile(const TItem& root, const std::string& path, std::u16string_view progressText)
{
    RequireStorable(root, path);
    TSafeSaveFile file(path);
    StartProgress(root.CountItems(), progressText);
    root.SaveBlock(file.Stream());
    StartProgress(0, {});
    file.Commit();
}
