/*
 * Reads an unpacked DAT file into a tree that the returned document owns, with the sizes and the
 * damage offset beside it. Damage does not stop the read; RequireUndamaged decides afterwards
 * whether the command may go on.
 */
#include "DatDocument.h"

#include "CliError.h"
#include "DatFile.h"
#include "Progress.h"

DatDocument ReadDatDocument(const std::string& path)
{
    DatFile file(path);
    if (file.IsPacked())
        throw CliError(ExitCode::BadInput, path + ": the file is packed (ZL01); unpack it first");
    DatDocument document;
    document.fileSize = file.Size();
    StartProgress(static_cast<int32_t>(document.fileSize), u"Reading");
    document.root = std::make_unique<TItem>();
    const DatReadResult read = file.ReadInto(*document.root);
    StartProgress(0, u"");
    document.rootBytes = read.rootBytes;
    document.truncatedAt = read.truncatedAt;
    return document;
}

void RequireUndamaged(const DatDocument& document, const std::string& path, bool force)
{
    // Tests whether an offset is present, not its value, so data ending at offset 0 also counts as
    // damage.
    if (document.truncatedAt && !force)
        throw CliError(ExitCode::BadInput,
                       path + ": the file is damaged, its data ends at offset "
                           + std::to_string(*document.truncatedAt) + " (use --force to go on)");
}
