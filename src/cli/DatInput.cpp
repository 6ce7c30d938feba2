/*
 * Opens a DAT file and reads it, turning a refusal to open into an exception; damage found while
 * reading is left to RequireUndamaged.
 */
#include "cli/DatInput.h"

#include "cli/CliError.h"

DatReadResult ReadDatInput(const std::string& path)
{
    std::variant<DatFile, DatRefusal> opened = OpenDatFile(path);
    if (const auto* refusal = std::get_if<DatRefusal>(&opened)) {
        if (refusal->error)
            throw *refusal->error;
        throw CliError(ExitCode::BadInput, path + ": the file is packed (ZL01); unpack it first");
    }
    // Both refusal paths above throw, so the variant is sure to hold a DatFile here.
    return ReadDatFile(std::get<DatFile>(opened), u"Reading");
}

void RequireUndamaged(const DatReadResult& read, const std::string& path, bool force)
{
    if (read.truncatedAt && !force)
        throw CliError(ExitCode::BadInput,
                       path + ": the file is damaged, its data ends at offset "
                           + std::to_string(*read.truncatedAt) + " (use --force to go on)");
}
