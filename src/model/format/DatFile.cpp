#include "model/format/DatFile.h"

#include "model/format/DatFormat.h"
#include "model/format/DatWriter.h"
#include "model/format/Errors.h"
#include "model/format/StorableTree.h"
#include "model/format/TSafeSaveFile.h"
#include "model/format/TSpanStream.h"
#include "model/tree/FileBuffer.h"
#include "model/tree/TItem.h"
#include "progress/Progress.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

bool DatFile::IsRegularFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

DatFile::DatFile(const std::string& path)
    : fStream(TFileStream::OpenForReading(path))
{
    // Before IsPacked's look, so that the first window is hashed the first time it is read.
    fStream.StartHash();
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
    // One read of the whole file into a buffer that the tree keeps and its texts refer to.
    const FileBuffer& bytes = root.KeepFileBytes(fStream.ReadWhole());
    TSpanStream stream(bytes.Bytes());
    root.LoadBlock(stream);
    DatReadResult result{nullptr, static_cast<int64_t>(bytes.Size()), stream.Position(), stream.TruncatedAt(), {}};
    result.stamp = fStream.FinishHash();
    return result;
}

std::variant<DatFile, DatRefusal> OpenDatFile(const std::string& path)
{
    // Looked at before the open, which would block on a pipe or take a folder.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        return DatRefusal{DatRefusal::Reason::NotRegularFile,
                          FileError(FileError::Operation::Open, path, error)};
    }
    if (!S_ISREG(status.st_mode))
        return DatRefusal{DatRefusal::Reason::NotRegularFile,
                          FileError::NotRegular(FileError::Operation::Open, path, S_ISDIR(status.st_mode))};
    std::variant<DatFile, DatRefusal> opened(std::in_place_type<DatFile>, path);
    DatFile& file = std::get<DatFile>(opened);
    if (file.IsPacked())
        return DatRefusal{DatRefusal::Reason::Packed, std::nullopt};
    // Refused here, before the caller lets go of the tree it has.
    static_cast<void>(file.Size());
    return opened;
}

DatReadResult ReadDatFile(DatFile& file, std::u16string_view progressText)
{
    StartProgress(file.Size(), progressText);
    auto root = std::make_unique<TItem>();
    DatReadResult read = file.ReadInto(*root);
    read.root = std::move(root);
    StartProgress(0, {});
    return read;
}

FileStamp SaveDatFile(const TItem& root, const std::string& path, std::u16string_view progressText)
{
    RequireStorable(root, path);
    TSafeSaveFile file(path);
    file.HashWrites();
    StartProgress(root.CountItems(), progressText);
    SaveBlockReusingFile(root, file.Stream());
    StartProgress(0, {});
    file.Commit();
    return file.Stamp();
}
