// A DAT file read whole as a command's input, refused in the CLI's words when it is not a regular
// file, packed or (unless forced) damaged.
#pragma once

#include "model/format/DatFile.h"

#include <string>

// Throws FileError for a path with no regular file and CliError(BadInput) for a packed file;
// FileError and FileTooLarge from opening and reading pass through.
DatReadResult ReadDatInput(const std::string& path);
// Throws CliError(BadInput) when the file read is damaged and not forced.
void RequireUndamaged(const DatReadResult& read, const std::string& path, bool force);
