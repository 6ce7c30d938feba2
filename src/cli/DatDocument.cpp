#include "DatDocument.h"

#include "CliError.h"
#include "Errors.h"
#include "Progress.h"
#include "TFileStream.h"
#include "TSafeSaveFile.h"

#include <array>
#include <cstring>
#include <limits>

namespace {

bool IsPacked(TStream& stream)
{
    std::array<uint8_t, 4> signature{};
    const bool packed = stream.Read(signature.data(), signature.size()) == signature.size()
        && std::memcmp(signature.data(), "ZL01", 4) == 0;
    stream.Seek(0);
    return packed;
}

} // namespace

DatDocument ReadDatDocument(const std::string& path)
{
    try {
        TFileStream stream = TFileStream::OpenForReading(path);
        if (IsPacked(stream))
            throw CliError(ExitCode::BadInput, path + ": the file is packed (ZL01); unpack it first");
        DatDocument document;
        document.fileSize = stream.Size();
        if (document.fileSize > std::numeric_limits<int32_t>::max())
            throw CliError(ExitCode::BadInput, path + ": the file is larger than 2 GiB - 1 bytes");
        StartProgress(static_cast<int32_t>(document.fileSize), u"Reading");
        document.root = std::make_unique<TItem>();
        document.root->LoadBlock(stream);
        StartProgress(0, u"");
        document.rootBytes = stream.Position();
        document.damagedAt = stream.TruncatedAt();
        return document;
    } catch (const FileError& error) {
        throw CliError(ExitCode::BadInput, error.what());
    }
}

void RequireUndamaged(const DatDocument& document, const std::string& path, bool force)
{
    if (document.damagedAt && !force)
        throw CliError(ExitCode::BadInput,
                       path + ": the file is damaged, its data ends at offset "
                           + std::to_string(*document.damagedAt) + " (use --force to go on)");
}

void WriteDatDocument(const TItem& root, const std::string& path)
{
    try {
        TSafeSaveFile file(path);
        StartProgress(root.CountItems(), u"Writing");
        root.SaveBlock(file.Stream());
        StartProgress(0, u"");
        file.Commit();
    } catch (const FileError& error) {
        StartProgress(0, u"");
        throw CliError(ExitCode::CannotWrite, error.what());
    }
}
